// The page's script: starts the core from the WebAssembly carried in the
// page, fills the two lists and moves texts between the form and the core.
// Every number is read, worked and written by the core; the script only
// hands it the typed texts and shows the texts it gives back.
(() => {
  'use strict';

  const byId = (id) => document.getElementById(id);

  // The five inputs, in the order the core takes them.
  const inputs = ['AxialLoadEditBox', 'ShearLoadEditBox', 'AccelerationFactorEditBox', 'ProofFactorEditBox',
    'UltimateFactorEditBox'].map(byId);
  // The result boxes, in the order of the core's ResultBox.
  const results = ['AxialStressEditBox', 'ShearStressEditBox', 'P1StressEditBox', 'P2StressEditBox',
    'VMStressEditBox', 'RFyEditBox', 'RFuEditBox', 'BoltXSectEditBox', 'ProofStressEditBox',
    'UltimateStressEditBox'].map(byId);
  const sizeList = byId('BoltSizeComboBox');
  const materialList = byId('BoltMaterialComboBox');
  const errorBox = byId('ErrorBox');
  const dataFileInput = byId('DataFileInput');
  const dataInUse = byId('DataInUse');
  const copyNote = byId('CopyNote');
  const helpNote = byId('HelpNote');
  const errorText = byId('ErrorText');

  // What a screen reader says of a reserve factor after its name and value;
  // while the box is red the warning stands in front, as in the window.
  const belowOneWarning = 'warning: below 1; ';
  const reserveFactorStates = { 5: byId('RFyState'), 6: byId('RFuState') };

  const encoder = new TextEncoder();

  // The bytes of a file the page carries as base64 in a data block.
  function carriedBytes(id) {
    const text = atob(byId(id).textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // The manual carried in the page, KarnwellHelp.pdf, opened in a new tab
  // where the browser shows PDFs, else saved under its name for the
  // system's PDF viewer. Its address is made once and kept while the page
  // is open, so that a tab opened earlier still shows it.
  let manualAddress = null;
  function openManual() {
    helpNote.textContent = '';
    if (manualAddress === null) {
      manualAddress = URL.createObjectURL(new Blob([carriedBytes('KarnwellManual')], { type: 'application/pdf' }));
    }
    if (navigator.pdfViewerEnabled && window.open(manualAddress, '_blank') !== null) return;
    const link = document.createElement('a');
    link.href = manualAddress;
    link.download = 'KarnwellHelp.pdf';
    link.click();
    helpNote.textContent = 'The browser shows no PDF in a tab here: the manual is saved as KarnwellHelp.pdf.';
  }

  function start(core) {
    // Copies the texts (as UTF-8) or bytes into the core's memory and calls
    // use with a pointer and a length for each; frees them afterwards.
    function withTexts(texts, use) {
      const encoded = texts.map((text) => (typeof text === 'string' ? encoder.encode(text) : text));
      const pointers = encoded.map((bytes) => core._malloc(bytes.length + 1));
      encoded.forEach((bytes, i) => core.HEAPU8.set(bytes, pointers[i]));
      try {
        return use(encoded.flatMap((bytes, i) => [pointers[i], bytes.length]));
      } finally {
        pointers.forEach((pointer) => core._free(pointer));
      }
    }

    // The user's decimal separator, as the browser formats numbers for the
    // user's language; the core decides whether it can use it.
    function useLocaleDecimalSeparator() {
      const parts = new Intl.NumberFormat().formatToParts(0.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      withTexts([decimal ? decimal.value : '.'], (args) => core._karnwell_page_use_decimal_separator(...args));
    }

    function fillList(list, count, nameOf) {
      list.replaceChildren();
      for (let row = 0; row < count; ++row) {
        const option = document.createElement('option');
        option.textContent = core.UTF8ToString(nameOf(row));
        list.append(option);
      }
    }

    function showColour(box, red) {
      const result = results[box];
      if (result.classList.contains('red') === red) return;
      result.classList.toggle('red', red);
      const state = reserveFactorStates[box];
      state.textContent = red ? belowOneWarning + state.textContent : state.textContent.slice(belowOneWarning.length);
    }

    function calculate() {
      withTexts(inputs.map((input) => input.value),
        (args) => core._karnwell_page_calculate(...args, sizeList.selectedIndex, materialList.selectedIndex));
      sizeList.selectedIndex = core._karnwell_page_selected_size();
      materialList.selectedIndex = core._karnwell_page_selected_material();
      results.forEach((box, i) => {
        const text = core._karnwell_page_result_text(i);
        if (text !== 0) box.value = core.UTF8ToString(text);
      });
      for (const box of [5, 6]) {
        const red = core._karnwell_page_result_red(box);
        if (red >= 0) showColour(box, red === 1);
      }
      const message = core.UTF8ToString(core._karnwell_page_message());
      errorText.textContent = message;
      errorBox.hidden = message === '';
    }

    // Lists the tables' rows and opens on the rows the window opens on,
    // then calculates once, as the window does after reading its files: on
    // empty result boxes, as a window that has just started has them.
    function showTables() {
      for (const box of results) box.value = '';
      for (const box of [5, 6]) showColour(box, false);
      fillList(sizeList, core._karnwell_page_size_count(), core._karnwell_page_size_name);
      fillList(materialList, core._karnwell_page_material_count(), core._karnwell_page_material_name);
      sizeList.selectedIndex = core._karnwell_page_initial_size();
      materialList.selectedIndex = core._karnwell_page_initial_material();
      calculate();
    }

    // Which data the lists hold: shipped, or the file a user opened.
    // opened: the one a user opened, as its name and the bytes read then,
    // which the self-test and a load set use too; null for the shipped one.
    const dataFiles = {
      sizes: { name: 'BoltData.csv', load: core._karnwell_page_load_sizes, shown: 'BoltData.csv as shipped',
        opened: null },
      materials: { name: 'BoltMaterial.csv', load: core._karnwell_page_load_materials,
        shown: 'BoltMaterial.csv as shipped', opened: null },
      // The diameters of the NASA-STD-5020B check, which the form does not use.
      geometry: { name: 'BoltGeometry.csv', load: null, shown: 'BoltGeometry.csv as shipped', opened: null },
    };
    function showDataInUse(note) {
      dataInUse.textContent = `Data: ${dataFiles.sizes.shown}; ${dataFiles.materials.shown}; `
        + `${dataFiles.geometry.shown}.${note}`;
    }

    // The user's BoltData.csv, BoltMaterial.csv and BoltGeometry.csv, read
    // from their disk into the page and nowhere else; a file of another name
    // is left out.
    async function openDataFiles(files) {
      const chosen = [...files];
      const opened = [];
      let formData = false;
      for (const data of Object.values(dataFiles)) {
        const file = chosen.find((candidate) => candidate.name.toLowerCase() === data.name.toLowerCase());
        if (!file) continue;
        const bytes = new Uint8Array(await file.arrayBuffer());
        const sha256 = withTexts([bytes], (args) => {
          if (data.load) data.load(...args);
          return core.UTF8ToString(core._karnwell_page_sha256(...args));
        });
        data.shown = `${file.name}, SHA-256 ${sha256}`;
        data.opened = { name: file.name, bytes };
        opened.push(file);
        formData = formData || data.load !== null;
      }
      const left = chosen.filter((file) => !opened.includes(file)).map((file) => file.name);
      const note = left.length > 0
        ? ` Not read (the page reads BoltData.csv, BoltMaterial.csv and BoltGeometry.csv): ${left.join(', ')}.` : '';
      // The form's lists change with the sizes and materials only.
      if (formData) showTables();
      showDataInUse(note);
    }

    // A picture of the form to the clipboard where the browser lets the page
    // write one there, else saved as a PNG file.
    async function copyCalcs() {
      copyNote.textContent = '';
      const canvas = KarnwellFormPicture.draw();
      const picture = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
      try {
        await navigator.clipboard.write([new ClipboardItem({ 'image/png': picture })]);
        copyNote.textContent = 'The picture of the form is on the clipboard.';
      } catch (error) {
        KarnwellSaveFile(picture, 'karnwell-calcs.png');
        copyNote.textContent = 'The browser does not let the page use the clipboard: '
          + 'the picture of the form is saved as karnwell-calcs.png.';
      }
    }

    // The folder the page lies in, as the system names it, which the
    // self-test names as karnwell-batch names its own.
    function pageFolder() {
      const address = new URL(window.location.href);
      // A folder name that is not UTF-8 (a Latin-1 "\xfc" comes as %FC)
      // has no text of its own: it is named as the address spells it.
      let path = address.pathname;
      try {
        path = decodeURIComponent(address.pathname);
      } catch (error) {
        if (!(error instanceof URIError)) throw error;
      }
      const folder = path.slice(0, path.lastIndexOf('/'));
      if (address.protocol !== 'file:') return address.origin + folder;
      // Windows: file:///C:/Users/... and file://server/share/...
      const drive = /^\/[A-Za-z]:/.test(folder);
      if (drive || address.host !== '') {
        const windowsFolder = (drive ? folder.slice(1) : `\\\\${address.host}${folder}`).replace(/\//g, '\\');
        return /^[A-Za-z]:$/.test(windowsFolder) ? `${windowsFolder}\\` : windowsFolder;
      }
      return folder === '' ? '/' : folder;
    }

    // karnwell-batch --self-test run in the page, on the data files in use:
    // named as lying in the page's folder when they are the ones the page
    // carries, else by the names of the files the user opened.
    let selfTestText = '';
    function runSelfTest() {
      const openedNames = [dataFiles.sizes, dataFiles.materials].map((data) => (data.opened ? data.opened.name : ''));
      selfTestText = withTexts([pageFolder(), ...openedNames],
        (args) => core.UTF8ToString(core._karnwell_page_self_test(...args)));
      const text = byId('SelfTestText');
      text.textContent = selfTestText;
      text.hidden = false;
      const lines = selfTestText.trimEnd().split('\n');
      byId('SelfTestVerdict').textContent = lines.find((line) => line.startsWith('Self-test ')
        && line !== lines[0]) || lines[lines.length - 1];
      byId('SaveSelfTestButton').hidden = false;
    }

    useLocaleDecimalSeparator();
    window.addEventListener('languagechange', useLocaleDecimalSeparator);
    core._karnwell_page_load_shipped();
    for (const input of inputs) input.addEventListener('input', calculate);
    for (const list of [sizeList, materialList]) list.addEventListener('change', calculate);
    showTables();
    showDataInUse('');
    performance.mark('karnwell-first-result');
    byId('HelpButton').addEventListener('click', openManual);
    byId('SelfTestButton').addEventListener('click', runSelfTest);
    byId('SaveSelfTestButton').addEventListener('click',
      () => KarnwellSaveFile(new Blob([selfTestText], { type: 'text/plain' }), 'karnwell-self-test.txt'));
    KarnwellLoadSetPanel.start({
      wasm,
      dataFiles: () => ({ sizes: dataFiles.sizes.opened, materials: dataFiles.materials.opened,
        geometry: dataFiles.geometry.opened }),
    });
    byId('CopyButton').addEventListener('click', copyCalcs);
    byId('OpenDataButton').addEventListener('click', () => dataFileInput.click());
    dataFileInput.addEventListener('change', () => {
      const files = dataFileInput.files;
      openDataFiles(files).finally(() => {
        dataFileInput.value = '';
      });
    });
  }

  const wasm = carriedBytes('KarnwellWasm');
  KarnwellCore({ wasmBinary: wasm }).then(start);
})();
