// The page's worker: checks one load set with karnwell-batch as compiled
// into the page, away from the page's own thread, so that the form stays
// responsive. The page starts it from a Blob URL of the core's script and
// this one, and hands it the WebAssembly, the files and the tool's
// options. The user's files are read in pieces as the tool asks for them
// (WORKERFS over the File objects), and the results go back in the pieces
// the tool writes them in, so that neither side holds the whole set.
'use strict';

// The folder in which the user's files appear under their own names; the
// tool runs there, so that it names them as it does when run beside them.
const kFilesFolder = '/loadset';

self.onmessage = async (event) => {
  const job = event.data;
  const encoder = new TextEncoder();

  const core = await KarnwellCore({
    wasmBinary: job.wasm,
    onResults: (bytes) => {
      const copy = bytes.slice();
      self.postMessage({ type: 'results', bytes: copy.buffer }, [copy.buffer]);
    },
    onProgress: (read, text) => self.postMessage({ type: 'progress', read, text }),
  });
  core.FS.mkdir(kFilesFolder);
  core.FS.mount(core.FS.filesystems.WORKERFS, { blobs: job.files.map(({ name, file }) => ({ name, data: file })) },
    kFilesFolder);
  core.FS.chdir(kFilesFolder);

  // Texts as pointer and length (-1 for none) in the core's memory.
  const pointers = [];
  const text = (value) => {
    if (value === null) return [0, -1];
    const bytes = encoder.encode(value);
    const pointer = core._malloc(bytes.length + 1);
    core.HEAPU8.set(bytes, pointer);
    pointers.push(pointer);
    return [pointer, bytes.length];
  };
  const status = core._karnwell_page_run_load_set(...text(job.cases.name), job.cases.size, ...text(job.sizesName),
    ...text(job.materialsName), ...text(job.title), ...text(job.sheet), job.lenient ? 1 : 0, job.decimalComma ? 1 : 0);
  pointers.forEach((pointer) => core._free(pointer));
  const summary = core.UTF8ToString(core._karnwell_page_load_set_summary());
  const reportAt = core._karnwell_page_load_set_report();
  const report = core.HEAPU8.slice(reportAt, reportAt + core._karnwell_page_load_set_report_length()).buffer;
  self.postMessage({ type: 'done', status, summary, report: report.byteLength > 0 ? report : null,
    memory: core.HEAPU8.length }, [report]);
};
