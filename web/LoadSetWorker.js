// The page's worker: checks one load set with karnwell-batch as compiled
// into the page, away from the page's own thread, so that the form stays
// responsive. The page starts it from a Blob URL of the core's script and
// this one, and hands it the WebAssembly, the files and the tool's
// arguments. The user's files are read in pieces as the tool asks for them
// (WORKERFS over the File objects), and the results go back in the pieces
// the tool writes them in, so that neither side holds the whole set.
'use strict';

// The folder in which the user's files appear under their own names; the
// tool runs there, so that it names them as it does when run beside them.
const kFilesFolder = '/loadset';
const kReportFolder = '/report';
// How often the page hears how far the tool has read.
const kProgressInterval = 100;

self.onmessage = async (event) => {
  const job = event.data;
  const casesPath = `${kFilesFolder}/${job.casesName}`;
  let core = null;
  let lastProgress = 0;

  // How many bytes of the cases file the tool has read: the position of
  // the file it has open.
  function progress() {
    const stream = core.FS.streams.find((open) => open && open.path === casesPath);
    if (stream) self.postMessage({ type: 'progress', read: stream.position });
  }

  core = await KarnwellCore({
    wasmBinary: job.wasm,
    onResults: (bytes) => {
      const copy = bytes.slice();
      self.postMessage({ type: 'results', bytes: copy.buffer }, [copy.buffer]);
      const now = performance.now();
      if (now - lastProgress >= kProgressInterval) {
        lastProgress = now;
        progress();
      }
    },
  });
  core.FS.mkdir(kFilesFolder);
  core.FS.mount(core.FS.filesystems.WORKERFS, { blobs: job.files.map(({ name, file }) => ({ name, data: file })) },
    kFilesFolder);
  core.FS.mkdir(kReportFolder);
  core.FS.chdir(kFilesFolder);

  const reportPath = `${kReportFolder}/report.html`;
  const argumentList = ['--report', reportPath, ...job.arguments];
  const encoded = new TextEncoder().encode(argumentList.map((argument) => `${argument}\0`).join(''));
  const pointer = core._malloc(encoded.length + 1);
  core.HEAPU8.set(encoded, pointer);
  const status = core._karnwell_page_run_load_set(pointer, encoded.length);
  core._free(pointer);
  const summary = core.UTF8ToString(core._karnwell_page_load_set_summary());
  let report = null;
  if (core.FS.analyzePath(reportPath).exists) report = core.FS.readFile(reportPath).buffer;
  self.postMessage({ type: 'done', status, summary, report, memory: core.HEAPU8.length },
    report ? [report] : []);
};
