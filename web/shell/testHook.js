// What the browser tests and the benchmark read of the running game (window.hopline). Only
// reads, apart from holding the countdowns: the tests play with real touches.
// A browser test closes the page mid-group: the store writes the first group's journal and
// nothing after it (the store's commits come after this runs, once the game has started).
if (Module['hoplineStorage'] && typeof window !== 'undefined' && window.hoplineStopAfterJournal === true) {
  Module['hoplineStorage'].stopAfterJournal = true;
}
var hoplineString = function (text) {
  var size = lengthBytesUTF8(text) + 1, at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
};
Module['hoplineTest'] = {
  scene: function () { return UTF8ToString(_hoplineTestScene()); },
  storeInt: function (key) {
    var k = hoplineString(key); var v = _hoplineTestStoreInt(k); _free(k); return v;
  },
  storeString: function (key) {
    var k = hoplineString(key); var v = UTF8ToString(_hoplineTestStoreString(k)); _free(k); return v;
  },
  // The on-screen rectangle of the UI object at `path` in CSS pixels of the page
  // ({x, y, width, height}, y down), or null when it is not on screen.
  rect: function (path) {
    var p = hoplineString(path); var at = _hoplineTestRect(p); _free(p);
    if (!at) return null;
    var f = HEAPF32.subarray(at >> 2, (at >> 2) + 4);
    var canvas = document.getElementById('canvas').getBoundingClientRect();
    return {x: canvas.left + f[0], y: canvas.top + f[1], width: f[2], height: f[3]};
  },
  // Option `index` of the open drop-down at `path`, as rect; null when the list is shut.
  dropdownOption: function (path, index) {
    var p = hoplineString(path); var at = _hoplineTestDropdownOption(p, index); _free(p);
    if (!at) return null;
    var f = HEAPF32.subarray(at >> 2, (at >> 2) + 4);
    var canvas = document.getElementById('canvas').getBoundingClientRect();
    return {x: canvas.left + f[0], y: canvas.top + f[1], width: f[2], height: f[3]};
  },
  dropdownOptions: function (path) {
    var p = hoplineString(path); var v = UTF8ToString(_hoplineTestDropdownOptions(p)); _free(p);
    return v.split('\n').filter(function (o) { return o.length > 0; });
  },
  // The tree of an XML file of the page's files as the browser's reader gives it (one line an element).
  xmlDump: function (path) {
    var p = hoplineString(path); var v = UTF8ToString(_hoplineTestXmlDump(p)); _free(p); return v;
  },
  text: function (path) {
    var p = hoplineString(path); var at = _hoplineTestText(p); _free(p);
    return at ? UTF8ToString(at) : null;
  },
  active: function (path) {
    var p = hoplineString(path); var v = _hoplineTestActive(p); _free(p); return v === 1;
  },
  // Where the saved state goes and whether all of it is on the disk yet (see browserStorage.js).
  storage: function () {
    var s = Module.hoplineStorage;
    return {kind: s.kind, saved: s.saved(), lasting: s.lasting, lasted: s.lasted, failed: s.failed,
            stopped: s.stopped, moved: s.moved, lockHeld: s.lockHeld};
  },
  timeScale: function () { return _hoplineTestTimeScale(); },
  // While held, the offer's and the advert's countdowns stand still (nothing else does), so a
  // slow machine cannot miss them; let go, they count on. Off at every page load.
  holdCountdowns: function (held) { _hoplineTestHoldCountdowns(held ? 1 : 0); },
  frames: function () { return _hoplineTestFrames(); },
  // The replay of the last finished run as an array of bytes, or null before the first.
  lastReplay: function () {
    var sizeAt = _malloc(4); var at = _hoplineTestLastReplay(sizeAt); var size = HEAP32[sizeAt >> 2]; _free(sizeAt);
    return size > 0 ? Array.from(HEAPU8.subarray(at, at + size)) : null;
  },
  allocations: function () { return _hoplineTestAllocations(); },
  // Counts the call stack of every allocation while on; the counts so far, by stack.
  traceAllocations: function (on) {
    if (on) { Module.hoplineAllocationStacks = {}; Error.stackTraceLimit = 30; }
    _hoplineTestTraceAllocations(on ? 1 : 0);
    return Module.hoplineAllocationStacks || {};
  },
  frameCosts: function () { return Array.from((Module.hoplineFrameCosts || new Float64Array(0)).subarray(0, Module.hoplineFrameCostCount | 0)); },
  renderCosts: function () { return Array.from((Module.hoplineRenderCosts || new Float64Array(0)).subarray(0, Module.hoplineFrameCostCount | 0)); },
  audioStates: function () {
    return Module.hoplineAudioContexts ? Module.hoplineAudioContexts().map(function (c) { return c.state; }) : [];
  },
  // The sound device's voices now sounding on Web Audio, and how many of them loop (music).
  soundsPlaying: function () {
    var playing = Object.keys(AL.sources).map(function (id) { return AL.sources[id]; })
      .filter(function (s) { return s.state === AL.PLAYING && s.node; });
    return {voices: playing.length, looping: playing.filter(function (s) { return s.loop; }).length};
  },
  log: function () { return UTF8ToString(_hoplineTestLog()); }
};
// Called by operator new while allocations are traced: counts the stack (a few of its frames).
Module['hoplineNoteAllocation'] = function (size, stack) {
  var frames = stack.split('\n').slice(3, 14).map(function (l) {
    return l.trim().replace(/^at /, '').replace(/ \(.*\)$/, '').replace(/wasm:\/\/.*$/, '');
  });
  var key = size + ' bytes: ' + frames.join(' < ');
  var stacks = Module.hoplineAllocationStacks;
  stacks[key] = (stacks[key] || 0) + 1;
};
window['hopline'] = Module['hoplineTest'];
