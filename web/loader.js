// The page around the game: sizes nothing itself (the canvas is sized by CSS, SDL sets its pixels to
// CSS size x devicePixelRatio), shows a loading bar while the program and its data download, starts
// the game, and shows a plain message when the browser cannot run it.
(function () {
  'use strict';

  var overlay = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var label = document.getElementById('loading-label');
  var canvas = document.getElementById('canvas');

  // Bytes of each download, for one bar over all of them.
  var parts = { wasm: { done: 0, total: 0 }, data: { done: 0, total: 0 } };
  function showProgress() {
    var done = 0;
    var total = 0;
    for (var name in parts) {
      done += parts[name].done;
      total += parts[name].total;
    }
    var fraction = total > 0 ? Math.min(done / total, 1) : 0;
    bar.style.width = (fraction * 100).toFixed(1) + '%';
    label.textContent = total > 0 ? 'Loading ' + Math.round(fraction * 100) + '%' : 'Loading';
  }

  function fail(message) {
    overlay.classList.add('failed');
    overlay.hidden = false;
    label.textContent = message;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('This browser cannot show the game: it has no WebGL 2.');
    return;
  }

  // Only these flags may come from the page's address (?level=3&seed=7&autoplay): developer aids
  // that change nothing outside the game's own save. Anything else there is ignored.
  var allowed = { level: true, seed: true, autoplay: false };
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (!(key in allowed)) return;
    if (allowed[key]) {
      if (!/^[0-9]{1,6}$/.test(value)) return;
      args.push('--' + key, value);
    } else {
      args.push('--' + key);
    }
  });

  // A long press must not open the page's menu, and a finger must not scroll or zoom it.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The program's download, counted as it streams in (and still compiled while it streams).
    instantiateWasm: function (imports, done) {
      fetch('crowdburst.wasm').then(function (response) {
        if (!response.ok) throw new Error('crowdburst.wasm: ' + response.status);
        parts.wasm.total = Number(response.headers.get('Content-Length')) || 0;
        var reader = response.body.getReader();
        var counted = new ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (chunk) {
              if (chunk.done) {
                controller.close();
                return;
              }
              parts.wasm.done += chunk.value.length;
              showProgress();
              controller.enqueue(chunk.value);
            });
          }
        });
        var wasm = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.instantiateStreaming(wasm, imports);
      }).then(function (result) {
        done(result.instance, result.module);
      }).catch(function (error) {
        fail('The game could not be loaded (' + error.message + ').');
      });
      return {};
    },
    // The data package reports "Downloading data... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        parts.data.done = Number(m[1]);
        parts.data.total = Number(m[2]);
        showProgress();
      }
    },
    // From here the game's own boot screen shows its progress.
    onRuntimeInitialized: function () {
      overlay.hidden = true;
    },
    onAbort: function (what) {
      fail('The game stopped (' + what + '). Reload the page to start again.');
    }
  };
  window.addEventListener('error', function (e) {
    if (!overlay.hidden) fail('The game could not start (' + e.message + ').');
  });

  var script = document.createElement('script');
  script.src = 'crowdburst.js';
  script.onerror = function () { fail('The game could not be loaded (crowdburst.js).'); };
  document.body.appendChild(script);
})();
