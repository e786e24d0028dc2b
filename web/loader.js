// The page around the game: sizes nothing itself (the canvas is sized by CSS, SDL sets its pixels to
// CSS size x devicePixelRatio), shows a loading bar while the program and its data download, starts
// the game, and shows a plain message when the browser cannot run it.
(function () {
  'use strict';

  var overlay = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var label = document.getElementById('loading-label');
  var canvas = document.getElementById('canvas');
  var lastError = '';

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

  // An address the game refuses: the reason and a link to the game without flags, never a blank page.
  function refuse(reason) {
    overlay.hidden = true;
    canvas.hidden = true;
    document.getElementById('refused-reason').textContent = reason;
    document.getElementById('refused-play').href = window.location.pathname;
    document.getElementById('refused').hidden = false;
  }

  // Only these flags may come from the page's address (?level=3&seed=7&autoplay): developer aids
  // that change nothing outside the game's own save. Other names there are ignored; a value that
  // is not a number, or a flag given twice, refuses the address (the game judges the numbers).
  var allowed = { level: true, seed: true, autoplay: false };
  var args = [];
  var seen = {};
  var problem = '';
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (!(key in allowed) || problem) return;
    if (seen[key]) {
      problem = 'The address gives "' + key + '" twice.';
      return;
    }
    seen[key] = true;
    if (allowed[key]) {
      if (!/^[0-9]{1,6}$/.test(value)) {
        problem = 'The address\'s "' + key + '" must be a whole number, not "' + value.slice(0, 20) + '".';
        return;
      }
      args.push('--' + key, value);
    } else {
      args.push('--' + key);
    }
  });
  if (problem) {
    refuse(problem);
    return;
  }

  // The frame budget. SDL draws at the canvas's CSS size times window.devicePixelRatio; a phone at
  // ratio 3 would draw nine times the pixels of its CSS size, each with 4 samples, and software or
  // small phone GPUs then fall far below the display's rate. The drawing is capped at 2 pixels per
  // CSS pixel and at kPixelBudget pixels (text and the HUD stay crisp at 2), and multisampling takes
  // as many samples as the budget of samples leaves room for.
  var kMaxRatio = 2;
  var kPixelBudget = 2.6e6;
  var kSampleBudget = 4.2e6;
  function cssArea() {
    var box = canvas.getBoundingClientRect();
    return Math.max(box.width * box.height, 1);
  }
  var realRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
                  Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  function deviceRatio() {
    return (realRatio && realRatio.get ? realRatio.get.call(window) : 1) || 1;
  }
  function drawingRatio() {
    return Math.min(deviceRatio(), kMaxRatio, Math.sqrt(kPixelBudget / cssArea()));
  }
  try {
    Object.defineProperty(window, 'devicePixelRatio', { get: drawingRatio, configurable: true });
  } catch (e) {
    // A browser that will not let the page cap the ratio draws at the device's own.
  }
  var pixels = cssArea() * Math.pow(drawingRatio(), 2);
  var samples = [4, 2, 1].find(function (n) { return n === 1 || pixels * n <= kSampleBudget; });
  args.push('--msaa', String(samples));

  // On a phone, the first touch asks for the whole screen (where the browser allows it and the game
  // is not already an installed app) and, once there, to stay upright.
  var installed = window.matchMedia('(display-mode: standalone)').matches;
  if (!installed && window.matchMedia('(pointer: coarse)').matches && document.fullscreenEnabled) {
    document.addEventListener('touchend', function goFullscreen() {
      document.removeEventListener('touchend', goFullscreen, true);
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function () {
        // Refused (a desktop browser, a setting): the page goes on as it is.
      });
    }, true);
  }

  // A long press must not open the page's menu, and a finger must not scroll or zoom it.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      lastError = text;
      console.warn(text);
    },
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
    // The program refused its flags (the address's): its own words, without the program's name, the
    // flag's dashes and the pointer to --help, which a page has not got.
    onRefused: function (message) {
      var text = (message || lastError || 'The game could not start.').split('\n')[0];
      text = text.replace(/^crowdburst: (--)?/, '').replace(/ \(see --help\)$/, '');
      refuse('The address asks for something the game cannot do: ' + text + '.');
    },
    onAbort: function (what) {
      fail('The game stopped (' + what + '). Reload the page to start again.');
    }
  };
  window.addEventListener('error', function (e) {
    if (!overlay.hidden) fail('The game could not start (' + e.message + ').');
  });

  // The game's files kept for a visit without a network (sw.js); where the browser has no service
  // workers, or refuses one (a page not served over https or from this machine), it simply loads.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('no offline copy: ' + error.message);
    });
  }

  var script = document.createElement('script');
  script.src = 'crowdburst.js';
  script.onerror = function () { fail('The game could not be loaded (crowdburst.js).'); };
  document.body.appendChild(script);
})();
