// The OpenAL calls the sound device makes (platform/audio/openal), answered on Web Audio. The
// game plays flat clips at a volume, looped or not, started at an offset, paused and resumed:
// this is all of OpenAL it needs, a small part of the general library emscripten brings (no
// positions, pitch, queued buffers or capture), and it keeps the names that library gives its
// state (AL.contexts, AL.currentCtx.audioCtx, AL.buffers[id].audioBuf), which the page and the
// sound worker read.
var LibraryOpenAlOnWebAudio = {
  // Replaces the general library's (which is there by default, and needs its page helper).
  $AL__deps: [],
  $AL: {
    contexts: {},
    currentCtx: null,
    buffers: {},
    sources: {},
    next: 1,
    error: 0,
    INITIAL: 0x1011,
    PLAYING: 0x1012,
    PAUSED: 0x1013,
    STOPPED: 0x1014,
    // Where a source is in its clip now, in seconds.
    position: function (src) {
      if (src.state !== AL.PLAYING) return src.offset;
      var length = src.buffer ? src.buffer.audioBuf.duration : 0;
      var at = src.offset + (src.ctx.currentTime - src.startedAt);
      if (length > 0 && src.loop) at %= length;
      return length > 0 ? Math.min(at, length) : 0;
    },
    halt: function (src) {
      if (!src.node) return;
      src.node.onended = null;
      try { src.node.stop(); } catch (e) {}
      src.node.disconnect();
      src.node = null;
    },
    start: function (src) {
      AL.halt(src);
      src.state = AL.PLAYING;
      src.startedAt = src.ctx.currentTime;
      if (!src.buffer) return;
      var node = src.ctx.createBufferSource();
      node.buffer = src.buffer.audioBuf;
      node.loop = src.loop;
      node.connect(src.gain);
      node.onended = function () {
        if (src.node !== node) return;
        src.node = null;
        src.state = AL.STOPPED;
        src.offset = 0;
      };
      src.node = node;
      node.start(0, Math.min(src.offset, node.buffer.duration));
    },
    source: function (id) {
      var src = AL.sources[id];
      if (!src) AL.error = 0xA001; // AL_INVALID_NAME
      return src;
    },
    make: function (count, out, table, create) {
      for (var i = 0; i < count; i++) {
        var id = AL.next++;
        table[id] = create();
        HEAP32[(out >> 2) + i] = id;
      }
    },
    drop: function (count, ids, table, release) {
      for (var i = 0; i < count; i++) {
        var id = HEAP32[(ids >> 2) + i];
        if (table[id]) release(table[id]);
        delete table[id];
      }
    }
  },

  alcOpenDevice__deps: ['$AL'],
  alcOpenDevice: function (name) {
    return typeof AudioContext !== 'undefined' || typeof webkitAudioContext !== 'undefined' ? 1 : 0;
  },
  alcCloseDevice: function (device) { return 1; },
  alcCreateContext__deps: ['$AL'],
  alcCreateContext: function (device, attributes) {
    try {
      var audioCtx = new (typeof AudioContext !== 'undefined' ? AudioContext : webkitAudioContext)();
    } catch (e) {
      return 0;
    }
    var id = AL.next++;
    AL.contexts[id] = {audioCtx: audioCtx};
    return id;
  },
  alcMakeContextCurrent__deps: ['$AL'],
  alcMakeContextCurrent: function (context) {
    AL.currentCtx = context ? AL.contexts[context] || null : null;
    return context && !AL.currentCtx ? 0 : 1;
  },
  alcDestroyContext__deps: ['$AL'],
  alcDestroyContext: function (context) {
    var c = AL.contexts[context];
    if (!c) return;
    if (AL.currentCtx === c) AL.currentCtx = null;
    delete AL.contexts[context];
    c.audioCtx.close().catch(function () {});
  },

  // Sounds are not placed in space: the listener and sources stay where they start.
  alListener3f: function (param, x, y, z) {},
  alListenerf: function (param, value) {},
  alSource3f: function (source, param, x, y, z) {},

  alGetError__deps: ['$AL'],
  alGetError: function () {
    var error = AL.error;
    AL.error = 0;
    return error;
  },

  alGenBuffers__deps: ['$AL'],
  alGenBuffers: function (count, out) {
    AL.make(count, out, AL.buffers, function () { return {audioBuf: null}; });
  },
  alDeleteBuffers__deps: ['$AL'],
  alDeleteBuffers: function (count, ids) {
    AL.drop(count, ids, AL.buffers, function () {});
  },
  alBufferData__deps: ['$AL'],
  alBufferData: function (buffer, format, data, size, frequency) {
    var target = AL.buffers[buffer];
    var c = AL.currentCtx;
    var channels = format === 0x1103 ? 2 : 1; // AL_FORMAT_STEREO16, else AL_FORMAT_MONO16
    var frames = Math.floor(size / 2 / channels);
    if (!target || !c || frames <= 0) {
      AL.error = 0xA003; // AL_INVALID_VALUE
      return;
    }
    try {
      var made = c.audioCtx.createBuffer(channels, frames, frequency);
    } catch (e) {
      AL.error = 0xA003;
      return;
    }
    var at = data >> 1;
    for (var ch = 0; ch < channels; ch++) {
      var plane = made.getChannelData(ch);
      for (var i = 0; i < frames; i++) plane[i] = HEAP16[at + i * channels + ch] * (1 / 32768);
    }
    target.audioBuf = made;
    target.frequency = frequency;
    target.channels = channels;
    target.bytesPerSample = 2;
    target.length = frames;
  },

  alGenSources__deps: ['$AL'],
  alGenSources: function (count, out) {
    var c = AL.currentCtx;
    if (!c) {
      AL.error = 0xA004; // AL_INVALID_OPERATION
      return;
    }
    AL.make(count, out, AL.sources, function () {
      var gain = c.audioCtx.createGain();
      gain.connect(c.audioCtx.destination);
      return {ctx: c.audioCtx, gain: gain, buffer: null, loop: false, state: AL.INITIAL, offset: 0,
              startedAt: 0, node: null};
    });
  },
  alDeleteSources__deps: ['$AL'],
  alDeleteSources: function (count, ids) {
    AL.drop(count, ids, AL.sources, function (src) {
      AL.halt(src);
      src.gain.disconnect();
    });
  },
  alSourcei__deps: ['$AL'],
  alSourcei: function (source, param, value) {
    var src = AL.source(source);
    if (!src) return;
    if (param === 0x1009) { // AL_BUFFER: only a source that is not playing takes another
      AL.halt(src);
      src.buffer = value ? AL.buffers[value] || null : null;
      src.state = AL.INITIAL;
      src.offset = 0;
    } else if (param === 0x1007) { // AL_LOOPING
      if (src.state === AL.PLAYING) {
        src.offset = AL.position(src);
        src.startedAt = src.ctx.currentTime;
      }
      src.loop = !!value;
      if (src.node) src.node.loop = src.loop;
    }
  },
  alSourcef__deps: ['$AL'],
  alSourcef: function (source, param, value) {
    var src = AL.source(source);
    if (!src) return;
    if (param === 0x100A) { // AL_GAIN
      src.gain.gain.value = value;
    } else if (param === 0x1024) { // AL_SEC_OFFSET
      src.offset = Math.max(0, value);
      if (src.state === AL.PLAYING) AL.start(src);
    }
  },
  alGetSourcei__deps: ['$AL'],
  alGetSourcei: function (source, param, out) {
    var src = AL.source(source);
    if (!src || param !== 0x1010) return; // AL_SOURCE_STATE
    HEAP32[out >> 2] = src.state;
  },
  alSourcePlay__deps: ['$AL'],
  alSourcePlay: function (source) {
    var src = AL.source(source);
    if (!src) return;
    if (src.state === AL.STOPPED || src.state === AL.PLAYING) src.offset = 0; // from the start again
    AL.start(src);
  },
  alSourcePause__deps: ['$AL'],
  alSourcePause: function (source) {
    var src = AL.source(source);
    if (!src || src.state !== AL.PLAYING) return;
    src.offset = AL.position(src);
    AL.halt(src);
    src.state = AL.PAUSED;
  },
  alSourceStop__deps: ['$AL'],
  alSourceStop: function (source) {
    var src = AL.source(source);
    if (!src) return;
    AL.halt(src);
    if (src.state !== AL.INITIAL) src.state = AL.STOPPED;
    src.offset = 0;
  },
  alSourceRewind__deps: ['$AL'],
  alSourceRewind: function (source) {
    var src = AL.source(source);
    if (!src) return;
    AL.halt(src);
    src.state = AL.INITIAL;
    src.offset = 0;
  }
};

mergeInto(LibraryManager.library, LibraryOpenAlOnWebAudio);
