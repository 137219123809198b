// Offers bytes as a file to save under a name, as a download of a Blob URL
// that is let go once the browser has had time to take the bytes.
const KarnwellSaveFile = (() => {
  'use strict';

  return (blob, name) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
})();
