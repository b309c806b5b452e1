// Starts the game: checks for WebGL2, shows a loading bar while the code downloads and compiles,
// runs hopline.js, and once the first frame is on screen registers the service worker that keeps
// the game playable offline (it copies what this visit downloaded, so nothing comes down twice).
'use strict';
(function () {
  var bar = document.querySelector('#loading div');
  var problem = document.getElementById('problem');
  var show = function (text) {
    problem.textContent = text;
    problem.style.display = 'block';
    document.getElementById('loading').style.display = 'none';
  };
  var probe = window.WebAssembly && document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    show('Hopline needs WebGL2, which this browser does not offer or has turned off. ' +
         'Try an up-to-date Chrome, Firefox or Safari, or turn on hardware acceleration.');
    return;
  }
  // The game picks its multisampling by the renderer (none on a software one); the probe's
  // context is given back at once.
  var info = probe.getExtension('WEBGL_debug_renderer_info');
  var rendererName = String(probe.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : probe.RENDERER) || '');
  var lose = probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  var keepOffline = function () {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('hopline: no offline copy: ' + e);
    });
  };

  var progress = function (fraction) { bar.style.width = Math.round(fraction * 100) + '%'; };
  // Downloads the code with a progress bar; compiling takes the last part of the bar.
  var download = function (url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      var total = Number(response.headers.get('Content-Length') || 0);
      if (!response.body || !total) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], got = 0;
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(got), at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(step.value);
          got += step.value.length;
          progress(0.9 * Math.min(1, got / total));
          return pump();
        });
      };
      return pump();
    });
  };

  window.Module = {
    instantiateWasm: function (imports, done) {
      download('hopline.wasm').then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (result) {
        progress(1);
        // The sound worker runs its own instance of the same compiled code (see clipWorker.js).
        Module.hoplineWasmModule = result.module;
        done(result.instance, result.module);
      }, function (e) {
        show('Hopline could not be loaded: ' + e.message + '. Check the connection and reload.');
      });
      return {};
    },
    hoplineRendererName: rendererName,
    hoplineFirstFrame: function () {
      document.getElementById('loading').style.display = 'none';
      keepOffline();
    },
    hoplineNoWebGl: function () {
      show('Hopline needs WebGL2, which this browser does not offer or has turned off.');
    },
    // Another tab of the game holds the save; this one starts once that one is closed.
    hoplineOtherTab: function (waiting) {
      document.getElementById('tabNotice').style.display = waiting ? 'block' : 'none';
      document.getElementById('loading').style.display = waiting ? 'none' : '';
    },
    hoplineStoreRefused: function () {
      var notice = document.getElementById('storeNotice');
      notice.style.display = 'block';
      setTimeout(function () { notice.style.display = 'none'; }, 8000);
    },
    onAbort: function (what) {
      show('Hopline stopped: ' + what + '. Reload the page to play again.');
    }
  };
  var script = document.createElement('script');
  script.src = 'hopline.js';
  document.body.appendChild(script);
})();
