// The page's worker: checks one load set with karnwell-batch as compiled
// into the page, away from the page's own thread, so that the form stays
// responsive. The page starts it from a Blob URL of the core's script and
// this one, and hands it the WebAssembly, the cases file, the bytes of the
// data files it uses and the tool's options. The cases file is read in
// pieces as the tool asks for them (WORKERFS over the File object), and the
// results go back in the pieces the tool writes them in, so that neither
// side holds the whole set.
'use strict';

// The folder in which the cases file appears under its own name; the tool
// runs there, so that it names it as it does when run beside it.
const kFilesFolder = '/loadset';

async function check(job) {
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
  core.FS.mount(core.FS.filesystems.WORKERFS, { blobs: [{ name: job.cases.name, data: job.cases.file }] },
    kFilesFolder);
  core.FS.chdir(kFilesFolder);

  // Texts and bytes as pointer and length (-1 for none) in the core's memory.
  const pointers = [];
  const inCore = (value) => {
    if (value === null) return [0, -1];
    const bytes = typeof value === 'string' ? encoder.encode(value) : value;
    const pointer = core._malloc(bytes.length + 1);
    core.HEAPU8.set(bytes, pointer);
    pointers.push(pointer);
    return [pointer, bytes.length];
  };
  const dataFile = (file) => (file === null ? [0, -1, 0, -1] : [...inCore(file.name), ...inCore(file.bytes)]);
  const status = core._karnwell_page_run_load_set(...inCore(job.cases.name), job.cases.size,
    ...dataFile(job.sizes), ...dataFile(job.materials), ...dataFile(job.geometry), ...inCore(job.title),
    ...inCore(job.sheet), job.lenient ? 1 : 0, job.decimalComma ? 1 : 0, ...inCore(job.method), ...inCore(job.values));
  pointers.forEach((pointer) => core._free(pointer));
  const summary = core.UTF8ToString(core._karnwell_page_load_set_summary());
  const reportAt = core._karnwell_page_load_set_report();
  const report = core.HEAPU8.slice(reportAt, reportAt + core._karnwell_page_load_set_report_length()).buffer;
  self.postMessage({ type: 'done', status, summary, report: report.byteLength > 0 ? report : null,
    memory: core.HEAPU8.length }, [report]);
}

// Whatever stops the check (the browser refusing to read the cases file
// again, once it changed on disk; anything thrown in the core) is told to
// the page: thrown here it would only reject this handler's promise, which
// no browser passes on to the page's Worker.onerror, and the page would
// wait for an end that never comes.
self.onmessage = async (event) => {
  try {
    await check(event.data);
  } catch (error) {
    const name = error && typeof error === 'object' && typeof error.name === 'string' ? error.name : '';
    const message = error && typeof error === 'object' && typeof error.message === 'string' ? error.message
      : String(error);
    self.postMessage({ type: 'failed', name, message });
  }
};
