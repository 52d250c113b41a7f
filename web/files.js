// The page's half of src/web/web_files.cpp (an emscripten JS library, linked
// with --js-library and -lidbfs.js): the documents folder on IndexedDB,
// downloads, and scenes opened from the user's disk by picker or drop.
mergeInto(LibraryManager.library, {
  $GvlFiles: {
    // Saves come faster than IndexedDB writes: one write at a time, and one more
    // afterwards when something changed meanwhile.
    persisting: false,
    persistAgain: false,
    mounted: false,

    persist: function() {
      if (!GvlFiles.mounted) return;
      if (GvlFiles.persisting) {
        GvlFiles.persistAgain = true;
        return;
      }
      GvlFiles.persisting = true;
      FS.syncfs(false, function(err) {
        if (err) console.warn('gravilune: les scènes n\'ont pas pu être conservées', err);
        GvlFiles.persisting = false;
        if (GvlFiles.persistAgain) {
          GvlFiles.persistAgain = false;
          GvlFiles.persist();
        }
      });
    },

    // A name from the user's disk as one file name of the in-memory folder.
    safeName: function(name) {
      name = String(name || '').replace(/[\/\0]/g, '_');
      return name === '' || name === '.' || name === '..' ? 'fichier' : name;
    },

    mimeType: function(name) {
      return /\.csv$/i.test(name) ? 'text/csv;charset=utf-8' : 'application/octet-stream';
    },

    // Reads the first maxBytes bytes of a File (the reader looks no further).
    readHead: function(file, maxBytes, done) {
      var part = file.size > maxBytes ? file.slice(0, maxBytes) : file;
      if (part.arrayBuffer) {
        part.arrayBuffer().then(done, function(err) { console.warn('gravilune:', err); });
        return;
      }
      var reader = new FileReader();
      reader.onload = function() { done(reader.result); };
      reader.readAsArrayBuffer(part);
    },
  },

  gvl_mount_documents__deps: ['$GvlFiles', '$FS'],
  gvl_mount_documents: function(dirPtr, ready) {
    var dir = UTF8ToString(dirPtr);
    var called = false;
    function finish(err) {
      if (err) console.warn('gravilune: scènes gardées en mémoire seulement', err);
      if (called) return;
      called = true;
      {{{ makeDynCall('v', 'ready') }}}();
    }
    try {
      FS.mkdirTree(dir);
      FS.mount(IDBFS, {}, dir);
    } catch (err) {
      // No IndexedDB file system in this page: the folder stays in memory.
      setTimeout(function() { finish(err); }, 0);
      return;
    }
    FS.syncfs(true, function(err) {
      GvlFiles.mounted = !err;
      finish(err);
    });
  },

  gvl_persist_documents__deps: ['$GvlFiles'],
  gvl_persist_documents: function() { GvlFiles.persist(); },

  gvl_download_file__deps: ['$GvlFiles', '$FS'],
  gvl_download_file: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (err) {
      return 0;
    }
    if (typeof document === 'undefined' || typeof URL === 'undefined') return 0;
    var name = path.substring(path.lastIndexOf('/') + 1);
    var url = URL.createObjectURL(new Blob([bytes], {type: GvlFiles.mimeType(name)}));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    // The browser has taken the bytes once the click's download started.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    return 1;
  },

  gvl_install_file_inputs__deps: ['$GvlFiles', '$FS', '$stringToNewUTF8'],
  gvl_install_file_inputs: function(dropDirPtr, maxBytes, opened) {
    var dropDir = UTF8ToString(dropDirPtr);

    // Like the desktop's drop, only the first file counts.
    function open(files) {
      if (!files || files.length === 0) return;
      var file = files[0];
      GvlFiles.readHead(file, maxBytes, function(buffer) {
        var path = dropDir + '/' + GvlFiles.safeName(file.name);
        FS.mkdirTree(dropDir);
        FS.writeFile(path, new Uint8Array(buffer));
        {{{ makeDynCall('vi', 'opened') }}}(stringToNewUTF8(path));
      });
    }

    var picker = document.createElement('input');
    picker.type = 'file';
    picker.accept = '.gvl';
    picker.style.display = 'none';
    picker.addEventListener('change', function() {
      open(picker.files);
      picker.value = '';  // the same file can be chosen again
    });
    document.body.appendChild(picker);

    // Ctrl+O is the browser's own "open a file": here it opens a scene, and the
    // program does not see the key.
    window.addEventListener('keydown', function(e) {
      if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey || (e.key !== 'o' && e.key !== 'O')) return;
      e.preventDefault();
      e.stopPropagation();
      picker.click();
    }, true);

    window.addEventListener('dragover', function(e) {
      e.preventDefault();
      if (e.dataTransfer) e.dataTransfer.dropEffect = 'copy';
    });
    window.addEventListener('drop', function(e) {
      e.preventDefault();
      if (e.dataTransfer) open(e.dataTransfer.files);
    });
  },
});
