// The load-set part of the page: a cases file chosen or dropped, checked by
// karnwell-batch as compiled into the page in a worker of its own, by the
// window's check or by NASA-STD-5020B with values for the whole run, with a
// progress bar and Cancel; then the tool's summary, the report's tables of
// the lowest margins and of the errors, and the results CSV and the report
// to save, byte for byte what the tool writes. The script moves bytes and
// texts only: every number is read and written by the tool.
const KarnwellLoadSetPanel = (() => {
  'use strict';

  const byId = (id) => document.getElementById(id);

  // The tables of the report that the page shows too, by their class there.
  const kShownTables = [
    ['lowest', 'The 20 lowest margins of safety'],
    ['errors', 'ERROR cases'],
  ];

  // The worker's script: the core's, then the worker's own, from the page's
  // text, so that nothing is fetched.
  let workerAddress = null;
  function newWorker() {
    if (workerAddress === null) {
      const scripts = [byId('KarnwellCoreScript').textContent, byId('KarnwellWorkerScript').textContent];
      workerAddress = URL.createObjectURL(new Blob(scripts, { type: 'text/javascript' }));
    }
    return new Worker(workerAddress);
  }

  // The cases file's name without its last extension, for the files saved.
  function stem(name) {
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(0, dot) : name;
  }

  // The report's table of that class, rebuilt in the page from its texts.
  // Only the table's own markup is parsed: the report's style would be
  // refused by the page's policy.
  function shownTable(reportText, className, heading) {
    const start = reportText.indexOf(`<table class="${className}">`);
    const end = reportText.indexOf('</table>', start);
    if (start < 0 || end < 0) return null;
    const markup = reportText.slice(start, end + '</table>'.length);
    const table = new DOMParser().parseFromString(markup, 'text/html').querySelector('table');
    const part = document.createElement('div');
    const title = document.createElement('h3');
    title.textContent = heading;
    const scroll = document.createElement('div');
    scroll.className = 'scroll';
    const copy = document.createElement('table');
    copy.className = className;
    for (const row of table.querySelectorAll('tr')) {
      const line = copy.insertRow();
      for (const cell of row.cells) {
        const kept = document.createElement(cell.tagName === 'TH' ? 'th' : 'td');
        kept.textContent = cell.textContent;
        line.append(kept);
      }
    }
    scroll.append(copy);
    part.append(title, scroll);
    return part;
  }

  // Why a worker stopped, from what it caught.
  function stopReason(failure, casesName) {
    // The browser reads a chosen file from disk as it was when chosen, and
    // refuses once it has changed there.
    if (failure.name === 'NotReadableError') {
      return `the browser cannot read ${casesName} any more (it has changed on disk since it was chosen): `
        + 'choose it again';
    }
    return failure.message || failure.name || 'the worker ended';
  }

  // The method whose values for the whole run the page offers to type.
  const kMethodWithValues = 'nasa-std-5020b';

  // The page's wiring. wasm: the core's bytes; dataFiles(): the user's
  // opened data files as { sizes, materials, geometry }, each { name,
  // bytes } with the bytes read when it was opened, null for a shipped one.
  function start({ wasm, dataFiles }) {
    const openButton = byId('OpenCasesButton');
    const fileInput = byId('CasesFileInput');
    const drop = byId('CasesDrop');
    const chosenName = byId('CasesFileName');
    const runButton = byId('RunLoadSetButton');
    const cancelButton = byId('CancelLoadSetButton');
    const progressRow = byId('LoadSetProgressRow');
    const progress = byId('LoadSetProgress');
    const progressText = byId('LoadSetProgressText');
    const state = byId('LoadSetState');
    const results = byId('LoadSetResults');
    const summary = byId('LoadSetSummary');
    const tables = byId('LoadSetTables');
    const methodChoice = byId('MethodChoice');
    const valuesPart = byId('RunValuesPart');
    let cases = null;
    let worker = null;
    let saved = null;

    function choose(file) {
      if (!file || worker) return;
      cases = file;
      chosenName.textContent = `Cases file: ${file.name}`;
      runButton.disabled = false;
    }

    function finish(text) {
      worker.terminate();
      worker = null;
      // The focus was on Check, disabled while the run went, or on Cancel,
      // hidden now: it goes back to Check.
      const focusLost = document.activeElement === document.body || document.activeElement === cancelButton;
      progressRow.hidden = true;
      cancelButton.hidden = true;
      runButton.disabled = false;
      openButton.disabled = false;
      state.textContent = text;
      if (focusLost) runButton.focus();
    }

    // A run the tool completed (its report written: every case checked,
    // whether OK, FAIL or ERROR) shows its summary and offers the results
    // and the report; one it could not complete (a header it refuses, a
    // data file it cannot read, a damaged workbook) shows the tool's message
    // and offers only the rows written before it stopped, as partial results.
    function showRun(message, parts, completed) {
      summary.textContent = message.summary;
      summary.setAttribute('aria-label', completed ? 'Summary of the load set' : 'Message of the tool');
      tables.replaceChildren();
      const written = new Blob(parts, { type: 'text/csv' });
      saved = { results: written.size > 0 ? written : null, report: null, stem: stem(cases.name), completed };
      if (message.report) {
        const bytes = new Uint8Array(message.report);
        saved.report = new Blob([bytes], { type: 'text/html' });
        const report = new TextDecoder().decode(bytes);
        for (const [className, heading] of kShownTables) {
          const part = shownTable(report, className, heading);
          if (part) tables.append(part);
        }
      }
      const saveResults = byId('SaveResultsButton');
      saveResults.hidden = saved.results === null;
      saveResults.textContent = completed ? 'Save the results (CSV)' : 'Save the partial results (CSV)';
      byId('SaveReportButton').hidden = saved.report === null;
      results.hidden = false;
    }

    function run() {
      if (!cases || worker) return;
      const { sizes, materials, geometry } = dataFiles();
      const method = methodChoice.value;
      const withGeometry = method === kMethodWithValues;
      const opened = [sizes, materials, withGeometry ? geometry : null].filter((file) => file !== null);
      // The summary and the report name the cases file and the opened data
      // files by their names, as the tool does the files beside it: one
      // name for two files would make them one.
      if (opened.some((file) => file.name === cases.name)) {
        state.textContent = `The cases file has the name of a data file in use, ${cases.name}: `
          + 'give it another name to check it.';
        return;
      }
      const sheet = byId('SheetEditBox').value;
      const job = {
        wasm,
        cases: { name: cases.name, size: cases.size, file: cases },
        sizes,
        materials,
        // As karnwell-batch reads its geometry file only for the method
        // that needs it.
        geometry: withGeometry ? geometry : null,
        method,
        values: method === kMethodWithValues ? byId('RunValuesBox').value : '',
        title: byId('ReportTitleEditBox').value,
        sheet: sheet !== '' ? sheet : null,
        lenient: byId('LenientCheckBox').checked,
        decimalComma: byId('DecimalCommaCheckBox').checked,
      };
      const parts = [];
      results.hidden = true;
      saved = null;
      progress.max = Math.max(cases.size, 1);
      progress.value = 0;
      progressText.textContent = '';
      progressRow.hidden = false;
      cancelButton.hidden = false;
      runButton.disabled = true;
      openButton.disabled = true;
      state.textContent = `Checking ${cases.name}…`;
      worker = newWorker();
      worker.onmessage = ({ data: message }) => {
        if (message.type === 'results') {
          parts.push(new Blob([message.bytes]));
        } else if (message.type === 'progress') {
          progress.value = message.read;
          progressText.textContent = message.text;
        } else if (message.type === 'done') {
          // The page always asks for the report, which the tool writes at
          // the end of a run it completed, and only then.
          const completed = message.report !== null;
          const partial = !completed && parts.some((part) => part.size > 0);
          progress.value = progress.max;
          finish(completed ? `Checked ${cases.name}.` : `${cases.name} could not be checked${partial
            ? ': the rows checked before the tool stopped can be saved as partial results' : ''}.`);
          showRun(message, parts, completed);
          results.dataset.memory = String(message.memory);
        } else if (message.type === 'failed') {
          finish(`The check of ${cases.name} stopped: ${stopReason(message, cases.name)}.`);
        }
      };
      worker.onerror = (error) => {
        error.preventDefault();
        finish(`The check of ${cases.name} stopped: ${error.message || 'the browser did not start its worker'}.`);
      };
      worker.postMessage(job);
    }

    methodChoice.addEventListener('change', () => {
      valuesPart.hidden = methodChoice.value !== kMethodWithValues;
    });
    openButton.addEventListener('click', () => fileInput.click());
    fileInput.addEventListener('change', () => {
      choose(fileInput.files[0]);
      fileInput.value = '';
    });
    drop.addEventListener('dragover', (event) => {
      event.preventDefault();
      drop.classList.add('over');
    });
    drop.addEventListener('dragleave', () => drop.classList.remove('over'));
    drop.addEventListener('drop', (event) => {
      event.preventDefault();
      drop.classList.remove('over');
      choose(event.dataTransfer.files[0]);
    });
    runButton.addEventListener('click', run);
    cancelButton.addEventListener('click', () => {
      if (worker) finish(`Cancelled: ${cases.name} was not checked to its end, and nothing of it is kept.`);
    });
    byId('SaveResultsButton').addEventListener('click', () => KarnwellSaveFile(saved.results,
      `${saved.stem}-${saved.completed ? '' : 'partial-'}results.csv`));
    byId('SaveReportButton').addEventListener('click', () => KarnwellSaveFile(saved.report, `${saved.stem}-report.html`));
  }

  return { start };
})();
