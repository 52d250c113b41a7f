// Chooses and loads the program's build, and says in French what stops it
// when it cannot start. scripts/web.sh writes the build's file stem in place of
// the marker below (gravilune-<content hash>, so a cached older file is never
// paired with a newer one), or an empty stem in gravilune.html, where the
// program follows this script in the same file.
(function () {
  var kBuild = '@GRAVILUNE_BUILD@';
  var kNoSimdSuffix = '-nosimd';
  // The smallest module that uses a SIMD instruction: valid only where the engine has SIMD.
  var kSimdProbe = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11];
  var kNoWasm = 'Ce navigateur ne sait pas exécuter WebAssembly, dont Gravilune a besoin. ' +
    'Mettez le navigateur à jour ou utilisez-en un autre (Chromium, Firefox, Edge, Safari 16.4 ou plus récent).';
  var kNoSimd = 'Ce navigateur ne connaît pas les instructions SIMD de WebAssembly, dont ce fichier a besoin. ' +
    'Ouvrez la page Gravilune depuis son site : elle choisit une version sans SIMD, plus lente.';
  var kMissing = 'Un fichier de Gravilune manque ou n\'a pas pu être chargé : ';
  var kEngineError = 'Gravilune n\'a pas pu démarrer : ';

  function hasSimd() {
    try {
      return WebAssembly.validate(new Uint8Array(kSimdProbe));
    } catch (e) {
      return false;
    }
  }

  // Replaces the loading text with the reason; the page then stays as it is.
  function fail(text) {
    document.body.classList.add('failed');
    var status = document.getElementById('status');
    status.textContent = text;
    status.setAttribute('role', 'alert');
  }
  window.graviluneFail = fail;

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.validate !== 'function') {
    fail(kNoWasm);
    return;
  }
  var simd = hasSimd();
  if (kBuild === '' && !simd) {
    fail(kNoSimd);
    // The program that follows in this file then waits for a module that never comes.
    window.Module = { instantiateWasm: function () { return {}; } };
    return;
  }
  var stem = kBuild + (simd ? '' : kNoSimdSuffix);
  function engineError(what) { fail(kEngineError + (what === undefined ? 'erreur inconnue' : String(what))); }
  window.Module = { onAbort: engineError };
  if (kBuild === '') return;
  // The page fetches its WebAssembly itself, so that a file that does not arrive is said
  // rather than waited for; any server's type for .wasm will do.
  Module.instantiateWasm = function (imports, receive) {
    var file = stem + '.wasm';
    fetch(file, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(kMissing + file + ' (' + response.status + ')');
      return response.arrayBuffer();
    }, function () {
      throw new Error(kMissing + file);
    }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports).catch(function (err) { throw new Error(kEngineError + err); });
    }).then(function (result) {
      receive(result.instance, result.module);
    }).catch(function (err) {
      fail(err.message);
    });
    return {};
  };
  // Served over the network, the page keeps its files for use offline (sw.js).
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol))
    navigator.serviceWorker.register('sw.js').catch(function (err) { console.warn('gravilune:', err); });
  var program = document.createElement('script');
  program.src = stem + '.js';
  program.onerror = function () { fail(kMissing + stem + '.js'); };
  document.body.appendChild(program);
})();
