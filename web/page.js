// Starts the program when the page has loaded it (put before gravilune.js's own
// code with --pre-js). index.html?script=NAME&size=WxH&clock=HH:MM&seed=N runs
// the headless script NAME (a URL relative to the page) instead, in slices that
// leave the tab free between them, publishes its dumps and screenshots in the
// page and ends with the title "gravilune: done" or "gravilune: error: " and the
// message. A harness that opens the page from the
// disk, where it may fetch nothing, hands the script's text in
// window.graviluneScriptText before the page loads, with ?script= naming it.
(function () {
  var kScriptFile = '/scripts/script.txt';  // outside the run's working folder
  var kWorkingFolder = '/run';
  var kOptions = ['size', 'clock', 'seed'];  // passed on as --size, --clock, --seed
  // A scripted run's picture is held several times over in the page's memory: past this
  // many pixels (a 4K screen twice over) the tab would run short of it.
  var kMaxPixels = 2 * 3840 * 2160;
  var params = new URLSearchParams(location.search);
  var errors = [];

  Module.noInitialRun = true;
  Module.printErr = function (text) {
    errors.push(text);
    console.error(text);
  };

  // The runner's last complaint without the program's prefix.
  function lastError(code) {
    var text = errors.length ? errors[errors.length - 1] : 'code de sortie ' + code;
    return text.replace(/^gravilune : /, '');
  }

  function finish(problem) {
    document.title = problem === null ? 'gravilune: done' : 'gravilune: error: ' + problem;
  }

  function headlessArguments(scenePath) {
    var args = ['--headless', '--script', kScriptFile];
    kOptions.forEach(function (name) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    });
    if (scenePath) args.push(scenePath);
    return args;
  }

  // ---- a scene link: #name=NAME&scene=DATA, DATA the scene file's text as raw DEFLATE in base64url

  var kLinkFolder = '/tmp/lien';
  var kLinkName = 'Scène du lien';  // when the link names nothing usable
  var kMaxNameChars = 100;
  var kMaxDataChars = 2000000;      // as the page's longest link
  var kMaxSceneBytes = 20480000;    // the scene reader's own limit (kMaxSceneFileBytes); one byte more is read

  function base64urlBytes(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) throw new Error('base64url');
    var plain = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((text.length + 3) % 4));
    var bytes = new Uint8Array(plain.length);
    for (var i = 0; i < plain.length; ++i) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }

  // The inflated bytes, at most one past the reader's limit, so a bomb stops early.
  function inflateRaw(bytes) {
    var reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    var parts = [], total = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) return;
        parts.push(step.value);
        total += step.value.length;
        if (total > kMaxSceneBytes) return reader.cancel();
        return next();
      });
    }
    return next().then(function () {
      var out = new Uint8Array(Math.min(total, kMaxSceneBytes + 1)), at = 0;
      parts.forEach(function (part) {
        var room = out.length - at;
        if (room > 0) out.set(room < part.length ? part.subarray(0, room) : part, at);
        at += Math.min(room, part.length);
      });
      return out;
    });
  }

  function linkFileName(name) {
    name = String(name || '').replace(/[\/\\\0-\x1f]/g, '_').trim().slice(0, kMaxNameChars);
    if (name === '' || name === '.' || name === '..') name = kLinkName;
    return /\.gvl$/i.test(name) ? name : name + '.gvl';
  }

  // Resolves to the file holding the link's scene, '' without a link. A damaged link's
  // file holds what could be read of it, which the scene reader refuses with its message.
  function sceneOfLink() {
    var fragment = new URLSearchParams(location.hash.replace(/^#/, ''));
    if (!fragment.has('scene')) return Promise.resolve('');
    var path = kLinkFolder + '/' + linkFileName(fragment.get('name'));
    var data = fragment.get('scene');
    var bytes = data.length > kMaxDataChars ? Promise.reject(new Error('trop long'))
      : Promise.resolve().then(function () { return inflateRaw(base64urlBytes(data)); });
    return bytes.catch(function (err) {
      console.warn('gravilune: lien de scène abîmé', err);
      return new TextEncoder().encode('lien abîmé');
    }).then(function (scene) {
      FS.mkdirTree(kLinkFolder);
      FS.writeFile(path, scene);
      return path;
    });
  }

  // Only the site's own scripts run: a relative name on the page's origin, never
  // another site's file nor a data: or blob: address.
  function scriptProblem(name) {
    if (/^[a-z][a-z0-9+.-]*:/i.test(name) || /^[\/\\]{2}/.test(name) || name.indexOf('\\') >= 0)
      return 'le script doit être un fichier du site de la page : ' + name;
    if (new URL(name, location.href).origin !== location.origin)
      return 'le script doit être un fichier du site de la page : ' + name;
    return null;
  }

  function sizeProblem() {
    if (!params.has('size')) return null;
    var m = /^(\d+)x(\d+)$/.exec(params.get('size'));
    if (m && Number(m[1]) * Number(m[2]) > kMaxPixels)
      return 'taille trop grande pour la page : ' + params.get('size') + ' (au plus ' + kMaxPixels + ' pixels)';
    return null;
  }

  function readScript(name) {
    if (typeof window.graviluneScriptText === 'string') return Promise.resolve(window.graviluneScriptText);
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error('impossible de lire le script ' + name + ' (' + response.status + ')');
      return response.text();
    });
  }

  function runScript(name) {
    document.body.classList.add('script');
    var problem = scriptProblem(name) || sizeProblem();
    if (problem !== null) return finish(problem);
    var scenePath = '';
    sceneOfLink().then(function (path) {
      scenePath = path;
      return readScript(name);
    }).then(function (text) {
      FS.mkdirTree('/scripts');
      FS.writeFile(kScriptFile, text);
      FS.mkdirTree(kWorkingFolder);
      FS.chdir(kWorkingFolder);
      // The run goes on in slices between the browser's own tasks, and says when it ends.
      Module.scriptEnded = function (code) { finish(code === 0 ? null : lastError(code)); };
      Module.onAbort = function (what) { finish('le programme s\'est arrêté : ' + what); };
      Module.callMain(headlessArguments(scenePath));
    }).catch(function (e) {
      finish(e && e.message ? e.message : String(e));
    });
  }

  document.getElementById('restart').addEventListener('click', function () { location.reload(); });

  Module.onRuntimeInitialized = function () {
    if (params.has('script')) runScript(params.get('script'));
    else sceneOfLink().then(function (path) { Module.callMain(path ? [path] : []); });
  };
})();
