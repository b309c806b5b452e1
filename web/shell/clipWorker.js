// The page's sound worker: the synthesised sound effects and music loops are rendered on a
// worker thread, so no frame waits for them (a music loop takes a tenth to a third of a second of
// CPU, several times that on a slow phone). The worker needs no download of its own: it runs its
// own instance of the very module the page compiled (posted to it), with every import the
// renderer does not reach answered by a stub, and calls the one render function it is told of.
// What comes back is copied into the game's clip and, for Web Audio, straight into an
// AudioBuffer (a native copy), which the OpenAL device then takes instead of converting the
// samples in script. Where there is no worker (or it fails) the game renders between frames.
'use strict';

// Runs inside the worker (made from this function's text, so it sees nothing of the page).
var hoplineClipWorkerMain = function () {
  var memory = null, render = null, waiting = [];
  var handle = function (m) {
    try {
      var at = render(m.kind, m.id) >>> 2;
      var words = new Int32Array(memory.buffer);
      var pointer = words[at], count = words[at + 1], rate = words[at + 2], channels = words[at + 3];
      var samples = new Int16Array(memory.buffer, pointer, count).slice();
      var frames = channels > 0 ? Math.floor(count / channels) : 0, planes = [];
      for (var c = 0; c < channels; c++) {
        var plane = new Float32Array(frames);
        for (var i = 0; i < frames; i++) plane[i] = samples[i * channels + c] * (1 / 32768);
        planes.push(plane);
      }
      postMessage({kind: m.kind, id: m.id, samples: samples, planes: planes, rate: rate, channels: channels},
                  [samples.buffer].concat(planes.map(function (p) { return p.buffer; })));
    } catch (e) {
      postMessage({kind: m.kind, id: m.id, failed: String(e)});
    }
  };
  onmessage = function (event) {
    var m = event.data;
    if (!m.module) {
      if (render) handle(m); else if (waiting) waiting.push(m);
      return;
    }
    var imports = {};
    WebAssembly.Module.imports(m.module).forEach(function (i) {
      var into = imports[i.module] || (imports[i.module] = {});
      if (i.kind !== 'function') return;
      if (i.name === m.names.resize) {
        into[i.name] = function (size) {
          var have = memory.buffer.byteLength, need = size >>> 0;
          if (need <= have) return 1;
          try { memory.grow(Math.ceil((need - have) / 65536)); return 1; } catch (e) { return 0; }
        };
      } else if (i.name === m.names.abort) {
        into[i.name] = function () { throw new Error('abort'); };
      } else {
        into[i.name] = function () { return 0; };
      }
    });
    WebAssembly.instantiate(m.module, imports).then(function (instance) {
      var exports = instance.exports;
      memory = exports[m.names.memory];
      if (m.names.ctors && exports[m.names.ctors]) exports[m.names.ctors]();
      render = exports[m.names.table].get(m.render);
      var queued = waiting;
      waiting = null;
      queued.forEach(handle);
    }).catch(function (e) {
      waiting = null; // the page makes them all itself from here
      postMessage({broken: String(e)});
    });
  };
};

Module['hoplineClipWorker'] = (function () {
  var worker = null, broken = false, prepared = {}, pending = {};
  // Whatever was asked of a worker that stopped is made on the page instead.
  var giveUp = function (why) {
    broken = true;
    console.warn('hopline: sounds are made between frames: ' + why);
    Object.keys(pending).forEach(function (key) {
      delete pending[key];
      _hoplineClipFailed(+key.split(':')[0], +key.split(':')[1]);
    });
  };
  var exportName = function (value) {
    for (var k in Module['asm']) if (Module['asm'][k] === value) return k;
    return null;
  };
  var importName = function (fn) {
    for (var k in asmLibraryArg) if (asmLibraryArg[k] === fn) return k;
    return null;
  };
  // The constructors' export: its wrapper names it until something calls through the wrapper.
  var ctorsName = function () {
    var wrapper = Module['___wasm_call_ctors'];
    if (!wrapper) return null;
    var named = /\["asm"\]\["([^"]+)"\]/.exec(String(wrapper));
    return named ? named[1] : exportName(wrapper);
  };
  // A clip that has come back is copied in pieces, one task each, so even a long loop's copy never
  // holds up a frame; clips are taken one at a time.
  var piece = 1 << 16; // frames a task
  var arrivals = [], copying = false;
  var copyNext = function () {
    var m = arrivals.shift();
    if (!m) {
      copying = false;
      return;
    }
    copying = true;
    var at = _hoplineClipArrived(m.kind, m.id, m.samples.length, m.rate, m.channels);
    if (!at) return copyNext(); // made meanwhile on the page
    var frames = m.planes.length ? m.planes[0].length : 0;
    var context = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
    var buffer = context && frames ? context.createBuffer(m.channels, frames, m.rate) : null;
    var done = 0;
    var step = function () {
      var end = Math.min(frames, done + piece);
      HEAP16.set(m.samples.subarray(done * m.channels, end * m.channels), (at >> 1) + done * m.channels);
      if (buffer) m.planes.forEach(function (plane, c) { buffer.copyToChannel(plane.subarray(done, end), c, done); });
      done = end;
      if (done < frames) return setTimeout(step, 0);
      // Kept only for a clip the game took (a dropped one's samples go back to the heap).
      if (_hoplineClipFilled(m.kind, m.id) && buffer) prepared[at] = buffer;
      copyNext();
    };
    step();
  };
  var arrived = function (event) {
    var m = event.data;
    if (m.broken) return giveUp(m.broken);
    delete pending[m.kind + ':' + m.id];
    if (m.failed) {
      _hoplineClipFailed(m.kind, m.id);
      return;
    }
    arrivals.push(m);
    if (!copying) copyNext();
  };
  var start = function (renderIndex) {
    if (worker || broken) return !!worker;
    var names = {memory: exportName(wasmMemory), table: exportName(wasmTable), ctors: ctorsName(),
                 resize: typeof _emscripten_resize_heap === 'function' ? importName(_emscripten_resize_heap) : null,
                 abort: typeof _abort === 'function' ? importName(_abort) : null};
    var module = Module['hoplineWasmModule'];
    if (!module || typeof Worker === 'undefined' || !names.memory || !names.table) {
      broken = true;
      return false;
    }
    try {
      var source = '(' + hoplineClipWorkerMain.toString() + ')()';
      worker = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
    } catch (e) {
      broken = true;
      return false;
    }
    worker.onmessage = arrived;
    worker.onerror = function (e) { giveUp(e.message || 'the worker stopped'); };
    worker.postMessage({module: module, names: names, render: renderIndex});
    return true;
  };
  return {
    // Asks for clip `id` of `kind` (0 effect, 1 music); false when there is no worker.
    render: function (kind, id, renderIndex) {
      if (!start(renderIndex)) return false;
      pending[kind + ':' + id] = true;
      worker.postMessage({kind: kind, id: id});
      return true;
    },
    // The AudioBuffer made for the clip whose samples are at `at`, if one was.
    prepared: function (at) { return prepared[at] || null; }
  };
})();
