// The page side of the browser backend (src/web/web_page.h): presentation on
// the canvas, title, full screen, the browser's events sent to the program's
// entry points (src/web/web_host.cpp), the page shown after quitting, and the
// outputs of a scripted run. Linked into gravilune.js with --js-library.
mergeInto(LibraryManager.library, {
  $gvlPage: {
    kDoubleClickMs: 500,       // the SDL2 backend's double-click time and distance
    kDoubleClickRadius: 32,    // device pixels
    kWheelPerNotch: 120,       // the program's raw wheel delta for one notch
    kPixelsPerNotch: 100,      // what browsers scroll for one notch, by delta mode
    kLinesPerNotch: 3,
    context: null,
    ended: false,              // the program quit and the page says so
    fullScreenPending: false,  // a request refused for want of a user gesture, made again on the next one
    wheelRest: 0,              // the part of a notch not yet sent
    lastPress: { button: -1, time: 0, x: 0, y: 0, clicks: 0 },
    canvas: function () { return document.getElementById('canvas'); },
    ratio: function () { return window.devicePixelRatio || 1; },
    // Device pixels from the canvas's top-left corner; negative to its left or above it.
    position: function (e) {
      var r = gvlPage.canvas().getBoundingClientRect(), k = gvlPage.ratio();
      return [Math.floor((e.clientX - r.left) * k), Math.floor((e.clientY - r.top) * k)];
    },
    // Quick presses of one button at one place count up, as the desktop counts clicks.
    countClicks: function (button, x, y) {
      var p = gvlPage.lastPress, now = performance.now();
      var near = Math.abs(x - p.x) <= gvlPage.kDoubleClickRadius && Math.abs(y - p.y) <= gvlPage.kDoubleClickRadius;
      p.clicks = (button === p.button && now - p.time <= gvlPage.kDoubleClickMs && near) ? p.clicks + 1 : 1;
      p.button = button; p.time = now; p.x = x; p.y = y;
      return p.clicks;
    },
    requestFullScreen: function () {
      gvlPage.fullScreenPending = false;
      var page = document.documentElement;
      if (!page.requestFullscreen) return;
      page.requestFullscreen().catch(function () { gvlPage.fullScreenPending = true; });
    },
    // Called in every click and key handler, where the browser allows full screen.
    userGesture: function () {
      if (gvlPage.fullScreenPending) gvlPage.requestFullScreen();
    },
    wheelDelta: function (e) {
      var perNotch = e.deltaMode === 0 ? gvlPage.kPixelsPerNotch : e.deltaMode === 1 ? gvlPage.kLinesPerNotch : 1;
      // Away from the user is positive for the program and negative for the browser.
      gvlPage.wheelRest += -e.deltaY / perNotch * gvlPage.kWheelPerNotch;
      var whole = Math.trunc(gvlPage.wheelRest);
      gvlPage.wheelRest -= whole;
      return whole;
    },
    clientSize: function () {
      var screen = document.getElementById('screen'), k = gvlPage.ratio();
      return [Math.round(screen.clientWidth * k), Math.round(screen.clientHeight * k)];
    },
    base64: function (bytes) {
      var text = '', chunk = 0x8000;
      for (var i = 0; i < bytes.length; i += chunk) text += String.fromCharCode.apply(null, bytes.subarray(i, i + chunk));
      return btoa(text);
    },
    // A scene link longer than this is refused: browsers cut or refuse longer addresses.
    kMaxLinkChars: 2000000,
    // Bytes as base64url without padding (RFC 4648, section 5).
    base64url: function (bytes) {
      return gvlPage.base64(bytes).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    },
    deflateRaw: function (bytes) {
      var stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
      return new Response(stream).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
    },
    // A short note at the top of the page, gone after a few seconds.
    note: function (text) {
      var note = document.getElementById('note');
      note.textContent = text;
      note.hidden = false;
      clearTimeout(gvlPage.noteTimer);
      gvlPage.noteTimer = setTimeout(function () { note.hidden = true; }, 4000);
    },
    // The box that shows a link the clipboard refused, with a button that copies it.
    showLink: function (link) {
      var box = document.getElementById('link-box'), field = document.getElementById('link-text');
      field.value = link;
      box.hidden = false;
      field.focus();
      field.select();
      document.getElementById('link-copy').onclick = function () {
        field.select();
        var copied = navigator.clipboard ? navigator.clipboard.writeText(link) : Promise.reject();
        copied.catch(function () { document.execCommand('copy'); }).then(function () {
          box.hidden = true;
          gvlPage.note('Lien de la scène copié.');
        });
      };
      document.getElementById('link-close').onclick = function () {
        box.hidden = true;
        gvlPage.canvas().focus();
      };
    },
    publish: function (element, name) {
      element.dataset.name = name;
      document.getElementById('outputs').appendChild(element);
    },
  },

  gvl_page_present__deps: ['$gvlPage'],
  gvl_page_present: function (rgba, w, h, scale) {
    var canvas = gvlPage.canvas();
    if (canvas.width !== w || canvas.height !== h || !gvlPage.context) {
      canvas.width = w;
      canvas.height = h;
      gvlPage.context = canvas.getContext('2d', { alpha: false });
      gvlPage.context.imageSmoothingEnabled = false;
    }
    // Each buffer pixel covers scale x scale device pixels; what overhangs the window is clipped.
    var k = gvlPage.ratio();
    canvas.style.width = (w * scale / k) + 'px';
    canvas.style.height = (h * scale / k) + 'px';
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    gvlPage.context.putImageData(new ImageData(pixels, w, h), 0, 0);
    document.body.classList.add('running');
    // When the first frame was shown, in ms since the navigation started: what the page's tests time.
    if (typeof window.graviluneFirstFrame !== 'number') window.graviluneFirstFrame = performance.now();
  },

  gvl_page_set_title: function (title) { document.title = UTF8ToString(title); },

  gvl_page_toggle_full_screen__deps: ['$gvlPage'],
  gvl_page_toggle_full_screen: function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else gvlPage.requestFullScreen();
  },

  gvl_page_is_full_screen: function () { return document.fullscreenElement ? 1 : 0; },

  gvl_page_client_width__deps: ['$gvlPage'],
  gvl_page_client_width: function () { return gvlPage.clientSize()[0]; },
  gvl_page_client_height__deps: ['$gvlPage'],
  gvl_page_client_height: function () { return gvlPage.clientSize()[1]; },
  gvl_page_pixel_ratio__deps: ['$gvlPage'],
  gvl_page_pixel_ratio: function () { return gvlPage.ratio(); },

  gvl_page_listen__deps: ['$gvlPage'],
  gvl_page_listen: function () {
    var canvas = gvlPage.canvas();
    // Mouse buttons 0, 1, 2; a finger is the left button, and only the first finger counts.
    var button = function (e) { return e.pointerType === 'touch' ? 0 : e.button; };
    var down = function (e, b) {
      var at = gvlPage.position(e);
      Module._gvl_on_mouse_down(b, at[0], at[1], gvlPage.countClicks(b, at[0], at[1]));
    };
    var up = function (e, b) {
      var at = gvlPage.position(e);
      Module._gvl_on_mouse_up(b, at[0], at[1]);
      if (!Module._gvl_capture_wanted() && canvas.hasPointerCapture(e.pointerId)) canvas.releasePointerCapture(e.pointerId);
    };
    canvas.addEventListener('pointerdown', function (e) {
      if (!e.isPrimary) return;
      e.preventDefault();
      canvas.focus();
      // Captured, a drag that leaves the canvas goes on reporting positions and its release.
      canvas.setPointerCapture(e.pointerId);
      down(e, button(e));
      gvlPage.userGesture();
    });
    canvas.addEventListener('pointermove', function (e) {
      if (!e.isPrimary) return;
      var at = gvlPage.position(e);
      Module._gvl_on_mouse_move(at[0], at[1]);
      // A second button pressed or released while another is held comes as a move.
      if (e.button >= 0) ((e.buttons >> [0, 2, 1][e.button]) & 1 ? down : up)(e, e.button);
    });
    canvas.addEventListener('pointerup', function (e) {
      if (!e.isPrimary) return;
      up(e, button(e));
      gvlPage.userGesture();
    });
    canvas.addEventListener('pointercancel', function (e) { if (e.isPrimary) up(e, button(e)); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    canvas.addEventListener('wheel', function (e) {
      e.preventDefault();
      var delta = gvlPage.wheelDelta(e);
      if (delta !== 0) Module._gvl_on_wheel(delta);
    }, { passive: false });
    window.addEventListener('keydown', function (e) {
      if (gvlPage.ended) return;  // the program has stopped: the keys are the browser's again
      // A character being composed (an input method, an accent in the text entry) arrives whole at its end.
      if (e.isComposing || e.keyCode === 229) return;
      // Ctrl, Alt and the logo key make the browser's shortcuts; AltGr types characters.
      var browsers = (e.ctrlKey || e.altKey || e.metaKey) && !e.getModifierState('AltGraph');
      var name = Module._gvl_key_name_buffer();
      stringToUTF8(e.key, name, Module._gvl_key_name_capacity());
      var taken = Module._gvl_on_key(name, browsers ? 1 : 0);
      if (taken || e.key === 'F11') e.preventDefault();
      gvlPage.userGesture();
    });
    // The hidden text entry, focused while a text field of the program is, brings up
    // touch screens' keyboards and input methods; what it receives is typed, then emptied.
    var entry = document.getElementById('entry');
    var typeText = function (text) {
      Array.from(text).forEach(function (ch) { Module._gvl_on_typed(ch.codePointAt(0)); });
    };
    entry.addEventListener('beforeinput', function (e) {
      if (e.inputType === 'insertCompositionText') return;
      e.preventDefault();
      if (e.inputType === 'deleteContentBackward') Module._gvl_on_typed(8);
      else if (e.inputType === 'insertLineBreak') Module._gvl_on_typed(13);
      else if (e.data) typeText(e.data);
    });
    entry.addEventListener('compositionend', function (e) {
      if (e.data) typeText(e.data);
      entry.value = '';
    });
    var resized = function () {
      var size = gvlPage.clientSize();
      Module._gvl_on_resize(size[0], size[1]);
    };
    new ResizeObserver(resized).observe(document.getElementById('screen'));
    // A reload, a swipe back or closing the tab would drop what changed since the last load or save.
    window.addEventListener('beforeunload', function (e) {
      if (gvlPage.ended || !Module._gvl_world_changed()) return;
      e.preventDefault();
      e.returnValue = '';
    });
  },

  gvl_page_text_entry__deps: ['$gvlPage'],
  gvl_page_text_entry: function (on) {
    var entry = document.getElementById('entry');
    if (on) entry.focus({ preventScroll: true });
    else if (document.activeElement === entry) gvlPage.canvas().focus({ preventScroll: true });
  },

  gvl_page_show_ended__deps: ['$gvlPage'],
  gvl_page_show_ended: function () {
    gvlPage.ended = true;
    if (document.fullscreenElement) document.exitFullscreen();
    document.body.classList.add('ended');
    document.getElementById('restart').focus();
  },

  gvl_page_share_scene__deps: ['$gvlPage'],
  gvl_page_share_scene: function (namePtr, textPtr, size) {
    var name = UTF8ToString(namePtr);
    var text = HEAPU8.slice(textPtr, textPtr + size);
    if (typeof CompressionStream === 'undefined') {
      gvlPage.note('Ce navigateur ne sait pas faire de lien de scène : utilisez « Télécharger ».');
      return;
    }
    gvlPage.deflateRaw(text).then(function (packed) {
      var page = location.href.replace(/[?#].*$/, '');
      var link = page + '#name=' + encodeURIComponent(name) + '&scene=' + gvlPage.base64url(packed);
      if (link.length > gvlPage.kMaxLinkChars) {
        gvlPage.note('Cette scène est trop grande pour un lien : utilisez « Télécharger ».');
        return;
      }
      window.graviluneLastLink = link;  // what the page's tests open again
      var copied = navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(link) : Promise.reject();
      copied.then(function () { gvlPage.note('Lien de la scène copié.'); }, function () { gvlPage.showLink(link); });
    });
  },

  gvl_page_publish_dump__deps: ['$gvlPage', '$FS'],
  gvl_page_publish_dump: function (path) {
    var name = UTF8ToString(path), pre = document.createElement('pre');
    pre.className = 'dump';
    pre.textContent = FS.readFile(name, { encoding: 'utf8' });
    gvlPage.publish(pre, name);
  },

  // page.js says how the run went, in the page's title.
  gvl_page_script_ended: function (code) { Module.scriptEnded(code); },

  gvl_page_publish_shot__deps: ['$gvlPage', '$FS'],
  gvl_page_publish_shot: function (path) {
    var name = UTF8ToString(path), img = document.createElement('img');
    img.className = 'shot';
    img.src = 'data:image/png;base64,' + gvlPage.base64(FS.readFile(name));
    gvlPage.publish(img, name);
  },
});
