// The pages' controller: loads a program (kestrevance.js or
// luminar-studio.js), gives it its command line (the options, then the
// page's own arguments, LUMINAR_PAGE.args), its files and its storage,
// and reports how it ends.
//
// Query options: ?mute, ?noaspect, ?script=URL (replay an input script,
// paced to real time; with &fast as fast as possible), ?inject (wait for
// luminarRun({script, fast, mute}) from a driving script, e.g. a test).
// The studio's files live in the browser's storage (IndexedDB), in the
// program's current directory /studio, and so does its recovery copy (in
// its state folder); the bar offers the files for download and takes
// uploads.
(function () {
  'use strict';
  const cfg = window.LUMINAR_PAGE; // {program, title, storage, state, hint, args}
  const params = new URLSearchParams(location.search);
  const status = document.getElementById('status');
  const state = window.luminarState = {
    started: false, exited: false, code: null, errors: [], output: [], firstFrameMs: null,
    storageReady: false,
  };
  const say = (text) => { status.textContent = text; };

  function download(name, bytes) {
    const blob = new Blob([bytes], {type: 'application/octet-stream'});
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name.replace(/^.*\//, '');
    document.body.appendChild(a);
    a.click();
    setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  }

  // Storage: writes reach IndexedDB within a second or two, and when the page goes away.
  let syncing = false;
  function persist() {
    if (!cfg.storage || !state.storageReady || syncing) return;
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) state.errors.push('storage: ' + err);
    });
  }

  function listFiles() {
    const sel = document.getElementById('files');
    if (!sel || !state.storageReady) return;
    let names = [];
    try {
      names = FS.readdir(cfg.storage).filter((n) => /\.(pcx|bas)$/i.test(n) &&
        FS.isFile(FS.stat(cfg.storage + '/' + n).mode)).sort();
    } catch (e) { return; }
    const old = Array.from(sel.options).map((o) => o.value).join('/');
    if (old === names.join('/')) return;
    const keep = sel.value;
    sel.textContent = '';
    for (const n of names) sel.add(new Option(n, n));
    if (names.includes(keep)) sel.value = keep;
  }

  function setupFileBar() {
    const bar = document.getElementById('filebar');
    if (!bar || !cfg.storage) return;
    bar.hidden = false;
    document.getElementById('download').onclick = (e) => {
      e.target.blur();
      const n = document.getElementById('files').value;
      if (n) download(n, FS.readFile(cfg.storage + '/' + n));
    };
    const up = document.getElementById('upload');
    up.onchange = async () => {
      for (const f of Array.from(up.files)) {
        // Only a plain name in the studio's folder, whatever the file was called.
        const name = f.name.replace(/[\/\\]/g, '_').replace(/^\.+/, '_');
        FS.writeFile(cfg.storage + '/' + name, new Uint8Array(await f.arrayBuffer()));
      }
      up.value = '';
      up.blur();
      listFiles();
      persist();
    };
    setInterval(() => { listFiles(); persist(); }, 1500);
    window.addEventListener('pagehide', persist);
  }

  window.Module = {
    print: (t) => { state.output.push(t); console.log(t); },
    printErr: (t) => { state.errors.push(t); console.warn(t); say(t); },
    onFirstFrame: (ms) => { state.firstFrameMs = ms; },
    offerDownload: (name) => download(name, FS.readFile(name)),
    onExit: (code) => {
      state.exited = true;
      state.code = code;
      persist();
      say((cfg.title + ' has ended' + (code ? ' (status ' + code + ')' : '') + '. ') +
          (state.errors.length ? state.errors[state.errors.length - 1] : 'Reload to start again.'));
    },
    onAbort: (what) => {
      state.exited = true;
      state.code = -1;
      state.errors.push('aborted: ' + what);
      say('The program stopped: ' + what);
    },
  };

  // Resolves once the runtime is up and the storage is read.
  const ready = new Promise((resolve) => {
    Module.onRuntimeInitialized = () => {
      if (!cfg.storage) return resolve();
      for (const folder of [cfg.storage, cfg.state]) {
        if (!folder) continue;
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
      }
      FS.syncfs(true, (err) => {
        if (err) state.errors.push('storage: ' + err);
        state.storageReady = true;
        setupFileBar();
        listFiles();
        resolve();
      });
    };
  });

  // Starts the program; opts.script is the text of an input script.
  async function run(opts) {
    if (state.started) throw new Error('already started');
    state.started = true;
    await ready;
    const args = [];
    if (opts.mute) args.push('--mute');
    if (opts.noaspect) args.push('--no-aspect');
    if (opts.script != null) {
      FS.writeFile('/replay.txt', opts.script);
      args.push('--script', '/replay.txt');
    }
    // Arguments of the page's own (files it bundles), after the options.
    if (cfg.args) args.push(...cfg.args);
    Module.replayFast = !!opts.fast;
    // A program that has waited at least once ends inside the runtime's
    // resumption, which drops main's return value and ends with status 0;
    // the value is kept here so that a failure is reported as one.
    const rewind = Asyncify.doRewind;
    Asyncify.doRewind = (ptr) => {
      const status = rewind(ptr);
      if (!Asyncify.currData && typeof status === 'number') EXITSTATUS = status;
      return status;
    };
    if (cfg.storage) FS.chdir(cfg.storage);
    say(opts.script != null ? 'Replaying an input script.' : cfg.hint);
    callMain(args);
  }
  window.luminarRun = run;

  const script = document.createElement('script');
  script.src = cfg.program + '.js';
  document.body.appendChild(script);

  if (!params.has('inject')) {
    (async () => {
      const opts = {mute: params.has('mute'), noaspect: params.has('noaspect'),
                    fast: params.has('fast')};
      const url = params.get('script');
      if (url) {
        const r = await fetch(url);
        if (!r.ok) return say('Cannot read the script ' + url);
        opts.script = await r.text();
      }
      run(opts);
    })();
  }
  document.getElementById('fullscreen').onclick = (e) => {
    e.target.blur();
    document.getElementById('stage').requestFullscreen();
  };
})();
