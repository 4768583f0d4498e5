// The page's half of the browser backend: the picture on the canvas, the
// pointer through the letterbox, fullscreen, WebAudio and downloads.
//
// Picture: the 320 x 200 screen is put into a hidden canvas, enlarged by a
// whole factor with nearest-neighbour pixels, then fitted into a 4:3 box
// (16:10 with --no-aspect) that follows the page's size, with smooth
// filtering; the page's stage around it stays black.
mergeInto(LibraryManager.library, {
  $LW: {
    stage: null, canvas: null, src: null, srcCtx: null, img: null, up: null, upCtx: null,
    aspectH: 240, frames: 0, audio: null, listeners: [],
    on: function(target, type, fn, opts) {
      target.addEventListener(type, fn, opts);
      LW.listeners.push([target, type, fn, opts]);
    },
    layout: function() {
      if (!LW.canvas) return;
      const w = LW.stage.clientWidth, h = LW.stage.clientHeight;
      const s = Math.max(Math.min(w / 320, h / LW.aspectH), 1e-3);
      const dw = Math.max(1, Math.floor(320 * s)), dh = Math.max(1, Math.floor(LW.aspectH * s));
      LW.canvas.style.width = dw + 'px';
      LW.canvas.style.height = dh + 'px';
      const dpr = window.devicePixelRatio || 1;
      LW.canvas.width = Math.max(1, Math.round(dw * dpr));
      LW.canvas.height = Math.max(1, Math.round(dh * dpr));
      const m = Math.min(8, Math.max(1, Math.ceil(LW.canvas.height / 200)));
      LW.up.width = 320 * m;
      LW.up.height = 200 * m;
      LW.draw();
    },
    draw: function() {
      const ctx = LW.canvas.getContext('2d');
      const exact = LW.canvas.width % 320 == 0 && LW.canvas.height % 200 == 0;
      if (exact) {
        ctx.imageSmoothingEnabled = false;
        ctx.drawImage(LW.src, 0, 0, LW.canvas.width, LW.canvas.height);
        return;
      }
      LW.upCtx.imageSmoothingEnabled = false;
      LW.upCtx.drawImage(LW.src, 0, 0, LW.up.width, LW.up.height);
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'high';
      ctx.drawImage(LW.up, 0, 0, LW.canvas.width, LW.canvas.height);
    },
  },

  luminar_web_open__deps: ['$LW'],
  luminar_web_open: function(title, aspect) {
    LW.stage = document.getElementById('stage');
    LW.canvas = document.getElementById('screen');
    LW.aspectH = aspect ? 240 : 200;
    LW.src = document.createElement('canvas');
    LW.src.width = 320;
    LW.src.height = 200;
    LW.srcCtx = LW.src.getContext('2d');
    LW.img = LW.srcCtx.createImageData(320, 200);
    LW.up = document.createElement('canvas');
    LW.upCtx = LW.up.getContext('2d');
    LW.srcCtx.fillStyle = '#000';
    LW.srcCtx.fillRect(0, 0, 320, 200);
    LW.on(window, 'resize', LW.layout);
    LW.on(document, 'fullscreenchange', LW.layout);
    // The right button is the game's; the browser's menu stays away.
    LW.on(LW.stage, 'contextmenu', (e) => e.preventDefault());
    // A click on the picture takes the keys back from the page's controls
    // (the press itself does not move the focus: its default is prevented).
    LW.on(LW.stage, 'mousedown', () => {
      const a = document.activeElement;
      if (a && a !== document.body && a.blur) a.blur();
    });
    if (typeof ResizeObserver !== 'undefined') {
      LW.observer = new ResizeObserver(LW.layout);
      LW.observer.observe(LW.stage);
    }
    document.title = UTF8ToString(title);
    LW.layout();
  },

  luminar_web_close__deps: ['$LW'],
  luminar_web_close: function() {
    LW.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    LW.listeners = [];
    if (LW.observer) LW.observer.disconnect();
  },

  luminar_web_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  // While the program holds unsaved work, closing, reloading or leaving the
  // page makes the browser ask first (in its own words: a page may not
  // choose them). The guard goes with the program's other listeners.
  luminar_web_guard_unload__deps: ['$LW'],
  luminar_web_guard_unload: function(on) {
    if (LW.unloadGuard) {
      window.removeEventListener('beforeunload', LW.unloadGuard);
      LW.listeners = LW.listeners.filter((l) => l[2] !== LW.unloadGuard);
      LW.unloadGuard = null;
    }
    if (!on) return;
    LW.unloadGuard = (e) => {
      e.preventDefault();
      e.returnValue = '';
      return '';
    };
    LW.on(window, 'beforeunload', LW.unloadGuard);
  },

  luminar_web_present__deps: ['$LW'],
  luminar_web_present: function(rgba) {
    LW.img.data.set(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
    LW.srcCtx.putImageData(LW.img, 0, 0);
    LW.draw();
    if (LW.frames++ == 0 && Module.onFirstFrame) Module.onFirstFrame(performance.now());
  },

  luminar_web_to_driver__deps: ['$LW'],
  luminar_web_to_driver: function(cx, cy) {
    const r = LW.canvas.getBoundingClientRect();
    const fx = (cx + 0.5 - r.left) / r.width, fy = (cy + 0.5 - r.top) / r.height;
    const dx = Math.min(639, Math.max(0, Math.floor(fx * 640)));
    const dy = Math.min(199, Math.max(0, Math.floor(fy * 200)));
    return dx | (dy << 16);
  },

  luminar_web_keys_wanted: function() {
    const a = document.activeElement;
    return a && /^(INPUT|TEXTAREA|SELECT)$/.test(a.tagName) ? 0 : 1;
  },

  luminar_web_toggle_fullscreen__deps: ['$LW'],
  luminar_web_toggle_fullscreen: function() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (LW.stage.requestFullscreen) LW.stage.requestFullscreen();
  },

  // Browsers start sound only after a click or a key: the audio graph is
  // made (or resumed) at the first one.
  luminar_web_audio_open__deps: ['$LW', 'malloc', 'free'],
  luminar_web_audio_open: function() {
    const block = 2048;
    const start = () => {
      if (LW.audio) {
        if (LW.audio.ctx.state === 'suspended') LW.audio.ctx.resume();
        return;
      }
      const Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      const ctx = new Ctx();
      const node = ctx.createScriptProcessor(block, 0, 1);
      const buf = _malloc(block * 4);
      node.onaudioprocess = (e) => {
        const out = e.outputBuffer.getChannelData(0);
        const n = Math.min(out.length, block);
        Module['_luminar_web_audio_fill'](buf, n, ctx.sampleRate);
        out.set(HEAPF32.subarray(buf >> 2, (buf >> 2) + n));
      };
      node.connect(ctx.destination);
      LW.audio = {ctx, node, buf};
    };
    LW.on(document, 'mousedown', start, true);
    LW.on(document, 'keydown', start, true);
    LW.on(document, 'touchstart', start, true);
  },

  luminar_web_audio_close__deps: ['$LW', 'free'],
  luminar_web_audio_close: function() {
    if (!LW.audio) return;
    LW.audio.node.onaudioprocess = null;
    LW.audio.node.disconnect();
    LW.audio.ctx.close();
    _free(LW.audio.buf);
    LW.audio = null;
  },

  luminar_web_replay_fast: function() {
    return Module['replayFast'] ? 1 : 0;
  },

  luminar_web_offer_download: function(path) {
    const name = UTF8ToString(path);
    if (Module['offerDownload']) Module['offerDownload'](name);
  },

  // fsync: the runtime's own version writes the file's storage out to
  // IndexedDB and resumes the program straight from the database's
  // callback. A program that then runs to its end without another wait
  // ends outside the runtime's bookkeeping, and the page never learns that
  // it has ended; and a failed write came back as success. This one
  // resumes the program the way a timer does (so that its end is seen) and
  // reports a failed write as EIO.
  fd_sync__sig: 'ii',
  fd_sync__deps: ['$SYSCALLS', '$callUserCallback'],
  fd_sync: function(fd) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      return Asyncify.handleSleep(function(wakeUp) {
        var mount = stream.node.mount;
        if (!mount.type.syncfs) {
          wakeUp(0);
          return;
        }
        mount.type.syncfs(mount, false, function(err) {
          callUserCallback(function() { wakeUp(err ? {{{ cDefine('EIO') }}} : 0); });
        });
      });
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
