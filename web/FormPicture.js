// The picture "Copy Calcs" makes: the form drawn as the window lays it out
// at 96 dots per inch, with the texts and colours the page shows now and
// without the buttons, as the window's picture of its client area is.
const KarnwellFormPicture = (() => {
  'use strict';

  const kClientWidth = 608;
  const kClientHeight = 376;
  const kFont = '11px "Liberation Sans", Arial, sans-serif';
  const kFace = '#f0f0f0';

  // [id, left, top, width, height] of the window's layout.
  const kBevels = [
    ['Bevel4', 312, 16, 265, 337, 'lowered'],
    ['Bevel1', 32, 88, 257, 81, 'raised'],
    ['Bevel2', 32, 176, 257, 41, 'raised'],
    ['Bevel3', 32, 224, 257, 81, 'raised'],
  ];
  // [id, left, top, underlined]
  const kLabels = [
    ['Label1', 40, 20], ['Label2', 40, 96], ['Label3', 40, 116], ['Label4', 40, 140], ['Label5', 264, 116],
    ['Label6', 264, 140], ['Label7', 40, 188], ['Label9', 264, 188], ['Label8', 40, 232], ['Label10', 40, 44],
    ['Label11', 40, 252], ['Label12', 40, 276], ['Label13', 320, 128, true], ['Label14', 320, 152],
    ['Label15', 320, 176], ['Label16', 320, 200], ['Label17', 320, 224], ['Label18', 320, 248],
    ['Label19', 320, 304], ['Label20', 320, 328], ['Label21', 320, 48], ['Label22', 320, 72], ['Label23', 320, 96],
    ['Label24', 320, 24, true], ['Label25', 320, 280, true],
  ];
  // [id, left, top, width]; every box and list is 21 pixels high.
  const kBoxes = [
    ['BoltSizeComboBox', 136, 16, 145], ['BoltMaterialComboBox', 136, 40, 145],
    ['AxialLoadEditBox', 136, 112, 121], ['ShearLoadEditBox', 136, 136, 121],
    ['AccelerationFactorEditBox', 136, 184, 121], ['ProofFactorEditBox', 136, 248, 121],
    ['UltimateFactorEditBox', 136, 272, 121], ['AxialStressEditBox', 448, 148, 121],
    ['ShearStressEditBox', 448, 172, 121], ['P1StressEditBox', 448, 196, 121], ['P2StressEditBox', 448, 220, 121],
    ['VMStressEditBox', 448, 244, 121], ['RFyEditBox', 448, 300, 121], ['RFuEditBox', 448, 324, 121],
    ['BoltXSectEditBox', 448, 44, 121], ['ProofStressEditBox', 448, 68, 121],
    ['UltimateStressEditBox', 448, 92, 121],
  ];
  const kBoxHeight = 21;

  function bevel(context, left, top, width, height, style) {
    const [light, dark] = style === 'raised' ? ['#fff', '#a0a0a0'] : ['#a0a0a0', '#fff'];
    context.strokeStyle = light;
    context.beginPath();
    context.moveTo(left + 0.5, top + height - 0.5);
    context.lineTo(left + 0.5, top + 0.5);
    context.lineTo(left + width - 0.5, top + 0.5);
    context.stroke();
    context.strokeStyle = dark;
    context.beginPath();
    context.moveTo(left + width - 0.5, top + 0.5);
    context.lineTo(left + width - 0.5, top + height - 0.5);
    context.lineTo(left + 0.5, top + height - 0.5);
    context.stroke();
  }

  function caption(context, text, left, top, underlined) {
    context.fillStyle = '#000';
    context.fillText(text, left, top);
    if (underlined) {
      const width = context.measureText(text).width;
      context.fillRect(left, top + 12, width, 1);
    }
  }

  function box(context, element, left, top, width) {
    const isList = element.tagName === 'SELECT';
    const red = element.classList.contains('red');
    context.fillStyle = red ? '#f00' : element.classList.contains('result') ? kFace : '#fff';
    context.fillRect(left, top, width, kBoxHeight);
    bevel(context, left, top, width, kBoxHeight, 'lowered');
    const text = isList ? (element.selectedOptions[0] ? element.selectedOptions[0].textContent : '') : element.value;
    context.save();
    context.beginPath();
    context.rect(left + 2, top + 2, width - (isList ? 20 : 4), kBoxHeight - 4);
    context.clip();
    context.fillStyle = '#000';
    context.fillText(text, left + 4, top + 4);
    context.restore();
    if (isList) {
      // The drop-down arrow.
      context.fillStyle = '#000';
      context.beginPath();
      context.moveTo(left + width - 13, top + 9);
      context.lineTo(left + width - 5, top + 9);
      context.lineTo(left + width - 9, top + 13);
      context.fill();
    }
  }

  // A canvas holding the picture, scale device pixels to the pixel.
  function draw(scale = 1) {
    const canvas = document.createElement('canvas');
    canvas.width = kClientWidth * scale;
    canvas.height = kClientHeight * scale;
    const context = canvas.getContext('2d');
    context.scale(scale, scale);
    context.fillStyle = kFace;
    context.fillRect(0, 0, kClientWidth, kClientHeight);
    context.font = kFont;
    context.textBaseline = 'top';
    for (const [, left, top, width, height, style] of kBevels) bevel(context, left, top, width, height, style);
    for (const [source, left, top, underlined] of kLabels) {
      caption(context, document.getElementById(source).textContent, left, top, underlined);
    }
    for (const [id, left, top, width] of kBoxes) box(context, document.getElementById(id), left, top, width);
    return canvas;
  }

  return { draw };
})();
