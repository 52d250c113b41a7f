// The page's half of src/web/web_files.cpp (an emscripten JS library, linked
// with --js-library and -lidbfs.js): the documents folder loaded from IndexedDB
// and each scene written back alone, downloads, and scenes opened from the
// user's disk by picker or drop.
mergeInto(LibraryManager.library, {
  $GvlFiles: {
    kStoreName: 'FILE_DATA',  // IDBFS's own store, so the scenes that earlier builds kept still load
    mountPoint: '',
    db: null,                 // the store's database; null when the browser keeps nothing
    picker: null,             // the hidden <input type="file">

    // The record IDBFS would write for `path`: a file with its bytes, or a folder.
    record: function(path) {
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) return { timestamp: stat.mtime, mode: stat.mode };
      return { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
    },

    // The folders between the mount point and `path`, so that loading finds each file's folder.
    parentFolders: function(path) {
      var folders = [];
      for (var at = path.lastIndexOf('/'); at > GvlFiles.mountPoint.length; at = path.lastIndexOf('/', at - 1))
        folders.unshift(path.substring(0, at));
      return folders;
    },

    // Writes the file at `path` alone (or deletes its record when the file is gone), in
    // one transaction; `done(error)` gets null once the browser has kept it.
    store: function(path, done) {
      if (!GvlFiles.db) return done(new Error('aucun stockage'));
      try {
        var transaction = GvlFiles.db.transaction([GvlFiles.kStoreName], 'readwrite');
        var store = transaction.objectStore(GvlFiles.kStoreName);
        transaction.oncomplete = function() { done(null); };
        transaction.onabort = function() { done(transaction.error || new Error('transaction annulée')); };
        if (FS.analyzePath(path).exists) {
          GvlFiles.parentFolders(path).forEach(function(folder) { store.put(GvlFiles.record(folder), folder); });
          store.put(GvlFiles.record(path), path);
        } else {
          store.delete(path);
        }
      } catch (err) {
        done(err);
      }
    },

    // After a refused change: puts back in memory what the store still holds for `path`, then `done()`.
    restore: function(path, done) {
      try {
        var request = GvlFiles.db.transaction([GvlFiles.kStoreName], 'readonly').objectStore(GvlFiles.kStoreName).get(path);
        request.onsuccess = function() {
          var kept = request.result;
          try {
            if (kept && kept.contents) {
              FS.writeFile(path, kept.contents);
              FS.utime(path, kept.timestamp, kept.timestamp);
            } else if (!kept && FS.analyzePath(path).exists) {
              FS.unlink(path);
            }
          } catch (err) {
            console.warn('gravilune:', err);
          }
          done();
        };
        request.onerror = function(e) { e.preventDefault(); done(); };
      } catch (err) {
        done();
      }
    },

    // Asks the browser not to evict the page's storage when the disk fills up.
    askToPersist: function() {
      if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist)
        navigator.storage.persist().catch(function(err) { console.warn('gravilune:', err); });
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

  gvl_mount_documents__deps: ['$GvlFiles', '$FS', '$IDBFS'],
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
    GvlFiles.mountPoint = dir;
    FS.syncfs(true, function(err) {
      if (err) return finish(err);
      IDBFS.getDB(dir, function(err, db) {
        if (!err) {
          GvlFiles.db = db;
          GvlFiles.askToPersist();
        }
        finish(err);
      });
    });
  },

  gvl_documents_kept__deps: ['$GvlFiles'],
  gvl_documents_kept: function() { return GvlFiles.db ? 1 : 0; },

  gvl_store_document__deps: ['$GvlFiles', '$stringToNewUTF8'],
  gvl_store_document: function(pathPtr, refused) {
    var path = UTF8ToString(pathPtr);
    GvlFiles.store(path, function(err) {
      if (!err) return;
      console.warn('gravilune: le navigateur n\'a pas conservé ' + path, err);
      GvlFiles.restore(path, function() {
        {{{ makeDynCall('vi', 'refused') }}}(stringToNewUTF8(path));
      });
    });
  },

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

  gvl_pick_file__deps: ['$GvlFiles'],
  gvl_pick_file: function() {
    if (GvlFiles.picker) GvlFiles.picker.click();
  },

  gvl_install_file_inputs__deps: ['$GvlFiles', '$FS', '$stringToNewUTF8'],
  gvl_install_file_inputs: function(dropDirPtr, maxBytes, opened) {
    var dropDir = UTF8ToString(dropDirPtr);

    // After "Quitter" the page says the program ended: nothing opens any more.
    function ended() { return document.body.classList.contains('ended'); }

    // Like the desktop's drop, only the first file counts.
    function open(files) {
      if (!files || files.length === 0 || ended()) return;
      var file = files[0];
      GvlFiles.readHead(file, maxBytes, function(buffer) {
        var path = dropDir + '/' + GvlFiles.safeName(file.name);
        FS.mkdirTree(dropDir);
        FS.writeFile(path, new Uint8Array(buffer));
        {{{ makeDynCall('vi', 'opened') }}}(stringToNewUTF8(path));
      });
    }

    var picker = document.createElement('input');
    GvlFiles.picker = picker;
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
      if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey || (e.key !== 'o' && e.key !== 'O') || ended()) return;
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
