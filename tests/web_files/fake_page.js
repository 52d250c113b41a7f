// A page made of plain objects for src/web/web_files.cpp under node: it records
// the downloads, the picker's clicks, the listeners and the IndexedDB syncs, and
// fires events at the listeners. Installed before main, after emscripten has
// decided it runs under node.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var page = globalThis.fakePage = {
    listeners: {}, downloads: [], pickerClicks: 0, syncs: [], syncsInFlight: 0, revoked: 0,
    picker: null,
    // Fires a DOM-like event; true when a listener called preventDefault.
    fire: function(type, fields) {
      var prevented = false;
      var event = Object.assign({
        preventDefault: function() { prevented = true; },
        stopPropagation: function() {},
      }, fields);
      (page.listeners[type] || []).forEach(function(fn) { fn(event); });
      return prevented;
    },
    // A File of `size` bytes whose contents are `text` (padded with spaces); it
    // records how much of it was sliced off for reading.
    file: function(name, text, size) {
      var file = {
        name: name, size: size || text.length, sliced: -1,
        slice: function(start, end) {
          file.sliced = end;
          return page.file(name, text.substring(start, end), end - start);
        },
        arrayBuffer: function() {
          var bytes = new Uint8Array(file.size).fill(32);
          bytes.set(new TextEncoder().encode(text).subarray(0, file.size));
          return Promise.resolve(bytes.buffer);
        },
      };
      return file;
    },
    text: function(bytes) { return new TextDecoder().decode(bytes); },
  };

  function element(tag) {
    var el = {
      tag: tag, style: {}, handlers: {},
      addEventListener: function(type, fn) { el.handlers[type] = fn; },
      click: function() {
        if (tag === 'a') page.downloads.push({name: el.download, href: el.href, blob: page.blobs[el.href]});
        else page.pickerClicks++;
      },
    };
    if (tag === 'input') page.picker = el;
    return el;
  }
  globalThis.document = {
    body: {appendChild: function() {}, removeChild: function() {}, classList: {contains: function() { return false; }}},
    createElement: element,
  };
  globalThis.window = {
    addEventListener: function(type, fn) { (page.listeners[type] = page.listeners[type] || []).push(fn); },
  };
  page.blobs = {};
  var blobCount = 0;
  globalThis.Blob = function(parts, options) { this.parts = parts; this.type = options.type; };
  globalThis.URL = {
    createObjectURL: function(blob) { var url = 'blob:' + (++blobCount); page.blobs[url] = blob; return url; },
    revokeObjectURL: function() { page.revoked++; },
  };
  // IndexedDB stands in as a store that answers on a later turn, like the real one.
  IDBFS.syncfs = function(mount, populate, callback) {
    page.syncs.push({dir: mount.mountpoint, populate: populate});
    page.syncsInFlight++;
    setTimeout(function() { page.syncsInFlight--; callback(null); }, 5);
  };
  // The store's records by key; a transaction completes (or, with refuseNext, aborts) on a later turn.
  page.records = {};
  page.refuseNext = false;
  var db = {
    transaction: function(stores, mode) {
      var refused = mode === 'readwrite' && page.refuseNext;
      if (refused) page.refuseNext = false;
      var changes = [];
      var transaction = {
        error: refused ? new Error('QuotaExceededError') : null,
        objectStore: function() {
          return {
            put: function(value, key) { changes.push(function() { page.records[key] = value; }); },
            delete: function(key) { changes.push(function() { delete page.records[key]; }); },
            get: function(key) {
              var request = {};
              setTimeout(function() { request.result = page.records[key]; request.onsuccess(); }, 1);
              return request;
            },
          };
        },
      };
      setTimeout(function() {
        if (refused) return transaction.onabort && transaction.onabort();
        changes.forEach(function(change) { change(); });
        if (transaction.oncomplete) transaction.oncomplete();
      }, 2);
      return transaction;
    },
  };
  IDBFS.getDB = function(name, callback) { setTimeout(function() { callback(null, db); }, 1); };
});
