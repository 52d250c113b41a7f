// Starts the program when the page has loaded it (put before gravilune.js's own
// code with --pre-js). index.html?script=NAME&size=WxH&clock=HH:MM&seed=N runs
// the headless script NAME (a URL relative to the page) instead, publishes its
// dumps and screenshots in the page and ends with the title "gravilune: done" or
// "gravilune: error: " and the message.
(function () {
  var kScriptFile = '/scripts/script.txt';  // outside the run's working folder
  var kWorkingFolder = '/run';
  var kOptions = ['size', 'clock', 'seed'];  // passed on as --size, --clock, --seed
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

  function headlessArguments() {
    var args = ['--headless', '--script', kScriptFile];
    kOptions.forEach(function (name) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    });
    return args;
  }

  function runScript(name) {
    document.body.classList.add('script');
    fetch(name).then(function (response) {
      if (!response.ok) throw new Error('impossible de lire le script ' + name + ' (' + response.status + ')');
      return response.text();
    }).then(function (text) {
      FS.mkdirTree('/scripts');
      FS.writeFile(kScriptFile, text);
      FS.mkdirTree(kWorkingFolder);
      FS.chdir(kWorkingFolder);
      var code = Module.callMain(headlessArguments());
      finish(code === 0 ? null : lastError(code));
    }).catch(function (e) {
      finish(e && e.message ? e.message : String(e));
    });
  }

  Module.onRuntimeInitialized = function () {
    if (params.has('script')) runScript(params.get('script'));
    else Module.callMain([]);
  };
})();
