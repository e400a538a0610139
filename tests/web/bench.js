// The browser build's figures for make bench-web, in a phone-sized headless Chromium (540x960 CSS
// pixels at pixel ratio 1, touch only), printed as JSON lines:
// - firstFrameMs: from the navigation to the end of the first frame callback that drew, with a
//   fresh profile (nothing cached, no service worker yet), as a first visit gets it, and when each
//   file arrived;
// - the game's own --bench-frames lines from an autoplay run of FRAMES frames in the same profile:
//   simulation, render and frame medians, the render scale, the 3D renderer's name; then as many
//   runs again as SCALES lists (comma-separated), each at that --render-scale, as {scaled, bench}.
// usage: node bench.js PAGE_DIR [FRAMES [SCALES]]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, phonePage } = require('./browser');
const { serve } = require('./serve');

// Marks the end of the first frame callback that drew: the page has other animation-frame callbacks
// before the game's loop starts.
function markFirstFrame() {
  let drew = false;
  const gl = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
    const draw = gl[name];
    gl[name] = function (...args) {
      drew = true;
      return draw.apply(this, args);
    };
  }
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    ask((now) => {
      callback(now);
      if (drew && window.tendrilFirstFrameMs === undefined) {
        window.tendrilFirstFrameMs = performance.now();
      }
    });
}

async function main() {
  const dir = process.argv[2];
  const frames = Number(process.argv[3] || 600);
  const scales = (process.argv[4] || '').split(',').filter(Boolean);
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    throw new Error(`no index.html in ${dir || '(no folder given)'}; run make web first`);
  }
  const server = await serve(dir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tendril-bench-web-'));
  const browser = await launch(profile);
  try {
    let page = await phonePage(browser);
    await page.evaluateOnNewDocument(markFirstFrame);
    await page.goto(server.url);
    await page.waitForFunction(() => window.tendrilFirstFrameMs !== undefined, { timeout: 120000 });
    const firstFrameMs = await page.evaluate(() => window.tendrilFirstFrameMs);
    const renderer = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return gl ? String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)) : 'none';
    });
    // Where the time went: each file's arrival, for the table's notes.
    const arrived = await page.evaluate(() =>
      Object.fromEntries(
        performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.responseEnd)]),
      ),
    );
    console.log(JSON.stringify({ firstFrameMs, renderer, arrived }));
    await page.close();

    for (const scale of [null, ...scales]) {
      page = await phonePage(browser);
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      await page.goto(`${server.url}?autoplay&bench-frames=${frames}${scale ? `&render-scale=${scale}` : ''}`);
      await page.waitForFunction(() => document.getElementById('status').classList.contains('ended'), {
        timeout: 600000,
      });
      await page.close();
      for (const line of lines) {
        if (/^(bench|start-up|ui|simulation|render|frame)\b/.test(line)) {
          console.log(JSON.stringify(scale ? { scaled: scale, bench: line } : { bench: line }));
        }
      }
    }
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`bench-web: ${e.message}`);
  process.exit(1);
});
