// The browser build played as a phone: Debian's headless Chromium at 540x960 CSS pixels, touch
// only, on a fresh profile, step by step. Each step keeps a screenshot in the output folder; the
// first step that fails is named, with the page's last console lines, and the run exits 1.
// Usage: node browser-test.js PAGE_DIR OUT_DIR (make web-browser-test).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launch, phonePage } = require('./browser');
const { serve } = require('./serve');

const pageDir = path.resolve(process.argv[2] || 'build/web');
const outDir = path.resolve(process.argv[3] || 'build/web-test');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// A notched phone's safe areas, in CSS pixels.
const insets = { top: 44, topMax: 44, bottom: 34, bottomMax: 34, left: 0, leftMax: 0, right: 0, rightMax: 0 };

class StepFailure extends Error {}
function check(condition, what) {
  if (!condition) throw new StepFailure(what);
}

// The RGB(A) pixels of a PNG as puppeteer takes them (8 bits, no interlace).
function decodePng(buffer) {
  let pos = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('a PNG of a kind this test does not read');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Distinct colours on a grid over the picture: a page that drew nothing has one or two.
function colourCount(png) {
  const seen = new Set();
  for (let y = 0; y < png.height; y += 8) {
    for (let x = 0; x < png.width; x += 8) {
      const i = (y * png.width + x) * png.channels;
      seen.add((png.pixels[i] << 16) | (png.pixels[i + 1] << 8) | png.pixels[i + 2]);
    }
  }
  return seen.size;
}

function parsePosition(text) {
  const p = JSON.parse(text);
  return [p.x, p.y, p.z];
}
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

async function probe(page) {
  return page.evaluate(() => window.tendril && tendril.probe());
}

// Until the game has stepped a few frames with the player's unit in place.
async function started(page, timeout = 30000) {
  await page.waitForFunction(() => {
    const p = window.tendril && window.Module && Module.calledRun && tendril.probe();
    return p && p.frames > 10 && p.position;
  }, { timeout, polling: 100 });
  return probe(page);
}

// A button's rectangle in CSS pixels of the page, from the screen pixels of the probe.
async function cssRect(page, rect, screen) {
  const canvas = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  const sx = canvas[2] / screen[0];
  const sy = canvas[3] / screen[1];
  return [canvas[0] + rect[0] * sx, canvas[1] + rect[1] * sy, rect[2] * sx, rect[3] * sy];
}

async function touch(cdp, type, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
}

async function tap(page, cdp, name, rect, screen) {
  const r = await cssRect(page, rect, screen);
  const x = r[0] + r[2] / 2;
  const y = r[1] + r[3] / 2;
  await touch(cdp, 'touchStart', x, y);
  await sleep(80);
  await touch(cdp, 'touchEnd', x, y);
  return `${name} at (${Math.round(x)}, ${Math.round(y)})`;
}

function findButton(p, name) {
  const button = (p.buttons || []).find((b) => b.name === name);
  check(button, `no button named ${name} takes presses; there are: ${(p.buttons || []).map((b) => b.name).join(', ')}`);
  return button;
}

// The page's service workers and caches, to say what went wrong with them.
async function workers(page) {
  return JSON.stringify(await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    const w = (x) => x && x.state;
    return { active: w(r.active), waiting: w(r.waiting), installing: w(r.installing), caches: await caches.keys(),
      controlled: !!navigator.serviceWorker.controller, status: document.getElementById('status').textContent };
  }));
}

async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

async function run() {
  fs.rmSync(outDir, { recursive: true, force: true });
  const site = path.join(outDir, 'site'); // a copy, so the test can publish a "new build" in it
  fs.cpSync(pageDir, site, { recursive: true });
  check(fs.existsSync(path.join(site, 'sw.js')), `no sw.js in ${pageDir}: run make web`);
  let server = await serve(site);
  const url = server.url;
  let browser = await launch(path.join(outDir, 'profile'));
  const logs = [];
  const watch = (page, tag) => {
    page.on('console', (m) => logs.push(`${tag} ${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => logs.push(`${tag} page error: ${e.message}`));
  };
  let page = await phonePage(browser);
  watch(page, '[tab 1]');
  let cdp = await page.target().createCDPSession();
  const state = {};
  let shot = 0;

  const steps = [
    ['the page loads and draws a frame', async () => {
      await page.goto(url);
      state.start = await started(page);
      await sleep(1000);
      const png = decodePng(await page.screenshot({ path: path.join(outDir, '01-first-frame.png') }));
      const colours = colourCount(png);
      check(colours > 40, `the screenshot shows ${colours} colours: nothing drawn`);
      return `frame ${state.start.frames}, ${colours} colours`;
    }],
    ['a touch drag moves the creature; the audio context then runs', async () => {
      const from = parsePosition(state.start.position);
      // Headless Chromium lets sound start without a gesture; a phone's browser holds it until
      // one, as a suspended context here stands for.
      const before = await page.evaluate(() => Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state));
      check(before === 'suspended', `the audio context is ${before} before the first touch`);
      await touch(cdp, 'touchStart', 270, 700);
      for (let i = 1; i <= 10; i++) {
        await touch(cdp, 'touchMove', 270 + 3 * i, 700 - 9 * i);
        await sleep(30);
      }
      await sleep(1500);
      await page.screenshot({ path: path.join(outDir, '02-dragging.png') });
      await touch(cdp, 'touchEnd', 0, 0);
      await sleep(300);
      const to = parsePosition((await probe(page)).position);
      const moved = distance(from, to);
      check(moved > 1, `the creature moved ${moved.toFixed(2)} units under a 1.5 s drag`);
      const audio = await audioState(page);
      check(audio === 'running', `the audio context is ${audio} after the first touch`);
      return `moved ${moved.toFixed(2)} units; audio ${before} -> ${audio}`;
    }],
    ['a tap on BAG opens the inventory and a tap on a card selects it', async () => {
      let p = await probe(page);
      const bag = findButton(p, 'Bag');
      check(bag.reachable, 'something lies over the BAG button');
      const said = await tap(page, cdp, 'BAG', bag.rect, p.screen);
      await page.waitForFunction(() => tendril.probe().inventoryOpen, { timeout: 5000 }).catch(() => {});
      p = await probe(page);
      await page.screenshot({ path: path.join(outDir, '03-inventory.png') });
      check(p.inventoryOpen, `the inventory is not open after a tap on ${said}`);
      const reachable = p.buttons.filter((b) => b.reachable);
      // With nothing else in the bag the one card is selected as the screen opens: a stat takes
      // the selection first.
      if (!reachable.some((b) => b.item && b.item !== p.selected)) {
        const stat = reachable.find((b) => b.stat);
        check(stat, 'the inventory shows neither another card nor a stat to select');
        await tap(page, cdp, 'a stat', stat.rect, p.screen);
        await page.waitForFunction(() => tendril.probe().selected === null, { timeout: 5000 }).catch(() => {});
        p = await probe(page);
        await page.screenshot({ path: path.join(outDir, '03b-stat-selected.png') });
      }
      const card = reachable.find((b) => b.item && b.item !== p.selected);
      check(card, `the inventory shows no card to select (selected: ${p.selected})`);
      const saidCard = await tap(page, cdp, `the card of ${card.item}`, card.rect, p.screen);
      await page.waitForFunction((item) => tendril.probe().selected === item, { timeout: 5000 }, card.item)
        .catch(() => {});
      p = await probe(page);
      await page.screenshot({ path: path.join(outDir, '04-card-selected.png') });
      check(p.selected === card.item, `a tap on ${saidCard} left ${p.selected} selected`);
      // Taken off, so the save to restore differs from a new game's in its items too.
      const slots = p.slots;
      await tap(page, cdp, 'Unequip', findButton(p, 'EquipButton').rect, p.screen);
      await page.waitForFunction((before) => tendril.probe().slots !== before, { timeout: 5000 }, slots).catch(() => {});
      p = await probe(page);
      await page.screenshot({ path: path.join(outDir, '05-unequipped.png') });
      check(p.slots !== slots, 'the Unequip button left the equipment as it was');
      return `opened by ${said}; selected ${card.item}; took it off`;
    }],
    ['a reload restores the position and items of the last completed save', async () => {
      const saved = await page.evaluate(() => tendril.save());
      check(saved === true, 'the save did not reach the browser storage');
      state.saved = await probe(page);
      await page.reload();
      const back = await started(page);
      await page.screenshot({ path: path.join(outDir, '06-reloaded.png') });
      const off = distance(parsePosition(back.position), parsePosition(state.saved.position));
      check(off < 0.05, `the creature came back ${off.toFixed(3)} units from its saved ${state.saved.position}, at ` +
        back.position);
      check(distance(parsePosition(back.position), parsePosition(state.start.position)) > 1,
        'the creature came back at its first start position');
      check(back.items === state.saved.items, `the items came back as ${back.items}, saved ${state.saved.items}`);
      check(back.slots === state.saved.slots, `the equipment came back as ${back.slots}, saved ${state.saved.slots}`);
      check(back.slots !== state.start.slots, 'the equipment came back as at the first start');
      return `at ${back.position}`;
    }],
    ['a second tab is refused and touches nothing', async () => {
      const second = await phonePage(browser);
      watch(second, '[tab 2]');
      await second.goto(url);
      await second.waitForFunction(() => /open in another tab/.test(document.getElementById('status').textContent),
        { timeout: 15000 }).catch(() => {});
      await sleep(1500);
      await second.screenshot({ path: path.join(outDir, '07-second-tab.png') });
      const seen = await second.evaluate(() => ({
        status: document.getElementById('status').textContent,
        storage: tendril.storage(),
        ran: !!(window.Module && Module.calledRun),
      }));
      await second.close();
      check(/open in another tab/.test(seen.status), `the second tab says "${seen.status}"`);
      check(seen.storage && !seen.storage.locked && !seen.storage.loaded && !seen.ran,
        `the second tab went on: ${JSON.stringify(seen)}`);
      await page.bringToFront();
      const before = (await probe(page)).frames;
      await sleep(500);
      const after = (await probe(page)).frames;
      check(after > before, 'the first tab stopped playing');
      return `it says: ${seen.status.replace(/\n+/g, ' ')}`;
    }],
    ['the page is installable', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      await page.screenshot({ path: path.join(outDir, '08-installable.png') });
      check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
      const manifest = await cdp.send('Page.getAppManifest');
      check(manifest.errors.length === 0, `manifest errors: ${JSON.stringify(manifest.errors)}`);
      return 'no installability errors';
    }],
    ['a browser that gives no storage says so and the game plays without saving', async () => {
      const context = await browser.createBrowserContext();
      const bare = await phonePage(context);
      watch(bare, '[no storage]');
      await bare.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = function () {
          throw new DOMException('The user denied permission to access the database.', 'InvalidStateError');
        };
      });
      await bare.goto(url);
      const p = await started(bare).catch(() => null);
      await sleep(500);
      await bare.screenshot({ path: path.join(outDir, '09-no-storage.png') });
      const seen = await bare.evaluate(() => ({
        notice: document.getElementById('notice').classList.contains('hidden') ? '' :
          document.getElementById('notice').textContent,
        storage: tendril.storage(),
      }));
      await context.close();
      check(p, 'the game did not start without storage');
      check(/without saving/.test(seen.notice), `the page says "${seen.notice}"`);
      check(seen.storage.unsaved && seen.storage.copies === 0, `storage: ${JSON.stringify(seen.storage)}`);
      return `it says: ${seen.notice}`;
    }],
    ['a store that cannot be opened says so, the game plays without saving and what is stored stays', async () => {
      const context = await browser.createBrowserContext();
      const open = async (fault) => {
        const p = await phonePage(context);
        watch(p, fault ? '[bad store]' : '[store]');
        if (fault) {
          // Once the browser storage is loaded and before the game starts, something that is not a
          // database takes the store's place.
          await p.evaluateOnNewDocument(() => {
            let module;
            Object.defineProperty(window, 'Module', {
              configurable: true,
              get: () => module,
              set: (m) => {
                module = m;
                m.preRun = [() => {
                  m.addRunDependency('test-fault');
                  const wait = () => {
                    if (!m.tendrilStorage || !m.tendrilStorage.loaded) return setTimeout(wait, 10);
                    m.FS.unlink('/data/tendril/prefs.sqlite3');
                    m.FS.mkdir('/data/tendril/prefs.sqlite3');
                    m.removeRunDependency('test-fault');
                  };
                  wait();
                }];
              },
            });
          });
        }
        await p.goto(url);
        return p;
      };
      let p = await open(false);
      await started(p);
      check(await p.evaluate(() => tendril.save()), 'the first save did not reach the browser storage');
      const kept = (await probe(p)).position;
      await p.close();
      p = await open(true);
      const ran = await started(p).catch(() => null);
      await sleep(500);
      await p.screenshot({ path: path.join(outDir, '10-bad-store.png') });
      const seen = await p.evaluate(() => ({ notice: document.getElementById('notice').textContent, storage: tendril.storage(),
        files: tendril.files() }));
      await p.close();
      p = await open(false);
      const back = await started(p).catch(() => null);
      await context.close();
      check(ran, 'the game did not start over a store it cannot open');
      check(/without saving/.test(seen.notice) && seen.storage.unsaved, `the page says "${seen.notice}", ` +
        `storage ${JSON.stringify(seen.storage)}, files ${seen.files.join(', ')}`);
      check(back && back.position === kept, `what was stored came back as ${back && back.position}, not ${kept}`);
      return `it says: ${seen.notice}`;
    }],
    ['a new build replaces the cached one on the next start', async () => {
      // "Publish" another build: a new worker, and a page that can be told apart.
      const worker = path.join(site, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const build = '[^']*'/, "const build = 'next'"));
      const index = path.join(site, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="tendril-build" content="next">\n<title>'));
      await page.reload(); // this start finds the new worker, which caches its build and waits
      await started(page);
      // The page looks for it once the game runs; Chromium may put such a check off, so it is asked
      // again here, as its own later checks would.
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      const waiting = await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
        { timeout: 20000, polling: 200 }).then(() => true, () => false);
      check(waiting, `no new worker waits: ${await workers(page)}`);
      const old = await page.evaluate(() => !!document.querySelector('meta[name=tendril-build]'));
      // The next start: the game closed, then opened again. The page finds the new worker waiting
      // and has it take over before it loads anything of the game.
      const closing = Date.now();
      await page.close();
      state.closeTime = Date.now() - closing;
      page = await phonePage(browser);
      watch(page, '[tab 3]');
      cdp = await page.target().createCDPSession();
      await page.goto(url);
      const taken = await page.waitForFunction(() => !!document.querySelector('meta[name=tendril-build]'),
        { timeout: 20000 }).then(() => true, () => false);
      check(taken, `the next start shows the old build: ${await workers(page)}`);
      const shown = Date.now() - closing;
      const p = await started(page);
      const playing = Date.now() - closing;
      await page.screenshot({ path: path.join(outDir, '11-new-build.png') });
      const caches = await page.evaluate(() => caches.keys());
      check(!old, 'the new build showed on the start that found it');
      check(caches.length === 1 && caches[0] === 'tendril-next', `caches: ${caches.join(', ')}`);
      check(distance(parsePosition(p.position), parsePosition(state.saved.position)) < 0.05,
        'the new build lost the saved position');
      return `caches: ${caches.join(', ')}; closed in ${state.closeTime} ms, the new build showed after ` +
        `${shown} ms and played after ${playing} ms`;
    }],
    ['with no network a reload starts from the service worker', async () => {
      await server.close();
      server = null;
      await page.reload();
      const p = await started(page);
      await page.screenshot({ path: path.join(outDir, '12-offline.png') });
      const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
      check(controlled, 'the offline page has no service worker');
      return `started at frame ${p.frames} with the server gone`;
    }],
    ['with safe-area insets set, no button lies under them', async () => {
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      await page.reload();
      await started(page);
      await sleep(1000);
      await page.screenshot({ path: path.join(outDir, '13-safe-areas.png') });
      const p = await probe(page);
      const viewport = page.viewport();
      const under = [];
      for (const b of p.buttons) {
        const r = await cssRect(page, b.rect, p.screen);
        if (r[1] < insets.top - 0.5 || r[1] + r[3] > viewport.height - insets.bottom + 0.5 || r[0] < -0.5 ||
            r[0] + r[2] > viewport.width + 0.5) {
          under.push(`${b.name} at [${r.map((v) => Math.round(v)).join(', ')}]`);
        }
      }
      check(p.buttons.length > 0, 'no buttons to look at');
      check(under.length === 0, `under the insets: ${under.join('; ')}`);
      const top = (await cssRect(page, [0, 0, 0, 0], p.screen))[1];
      check(top === insets.top, `the canvas starts at ${top}, not below the top inset`);
      return `${p.buttons.length} buttons clear of 44 px at the top and 34 px at the bottom`;
    }],
    ['the page neither scrolls, zooms, selects text nor opens a menu', async () => {
      // Gestures that scroll and zoom a plain page in this browser: a pull down from the top
      // (pull-to-refresh), a drag up and a two-finger pinch. The game's canvas takes its touches
      // for itself, so they start in the insets beside it too, where only the page stops them.
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      const drag = async (from, to) => {
        await touch(cdp, 'touchStart', from[0], from[1]);
        for (let i = 1; i <= 20; i++) {
          await touch(cdp, 'touchMove', from[0] + ((to[0] - from[0]) * i) / 20, from[1] + ((to[1] - from[1]) * i) / 20);
          await sleep(16);
        }
        await touch(cdp, 'touchEnd', 0, 0);
      };
      await drag([270, insets.top / 2], [270, 500]);
      await drag([270, 800], [270, 300]);
      for (const y of [480, page.viewport().height - insets.bottom / 2]) {
        const fingers = (spread) => [{ x: 250 - spread, y, id: 1 }, { x: 290 + spread, y, id: 2 }];
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(0) });
        for (let i = 1; i <= 20; i++) {
          await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(8 * i) });
          await sleep(16);
        }
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      }
      await sleep(500);
      await page.screenshot({ path: path.join(outDir, '14-no-scroll-or-zoom.png') });
      const seen = await page.evaluate(() => {
        const style = getComputedStyle(document.body);
        const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        return {
          scroll: [scrollX, scrollY, visualViewport.offsetLeft, visualViewport.offsetTop],
          scale: visualViewport.scale,
          selected: getSelection().toString(),
          menuRefused: !document.getElementById('canvas').dispatchEvent(menu),
          styles: [style.overscrollBehaviorY, style.touchAction, style.userSelect || style.webkitUserSelect],
        };
      });
      check(seen.scroll.every((v) => v === 0), `the page scrolled to ${seen.scroll.join(', ')}`);
      check(seen.scale === 1, `a pinch zoomed the page to ${seen.scale}`);
      check(seen.selected === '', `the page selected "${seen.selected}"`);
      check(seen.menuRefused, 'a long press would open the browser\'s menu over the game');
      check(JSON.stringify(seen.styles) === JSON.stringify(['none', 'none', 'none']),
        `overscroll, touch action and selection are ${seen.styles.join(', ')}, not all none`);
      return 'scroll 0, zoom 1, nothing selected, no menu';
    }],
    ['the canvas follows rotation and resizing at the device\'s pixel ratio', async () => {
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
      const said = [];
      const sizes = [[960, 540, 1], [640, 360, 2], [360, 640, 2], [540, 960, 1]];
      for (const [width, height, ratio] of sizes) {
        await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
          isLandscape: width > height });
        const frames = (await probe(page)).frames;
        // Drawn at the new size for a few frames.
        await page.waitForFunction((w, h, f) => {
          const p = tendril.probe();
          return p.screen[0] === w && p.screen[1] === h && p.frames > f + 5;
        }, { timeout: 10000, polling: 100 }, width * ratio, height * ratio, frames).catch(() => {});
        await page.screenshot({ path: path.join(outDir, `15-${width}x${height}-at-${ratio}.png`) });
        const seen = await page.evaluate(() => {
          const canvas = document.getElementById('canvas');
          const r = canvas.getBoundingClientRect();
          return { css: [r.left, r.top, r.width, r.height], buffer: [canvas.width, canvas.height], probe: tendril.probe() };
        });
        const at = `at ${width}x${height}, pixel ratio ${ratio}`;
        check(JSON.stringify(seen.css) === JSON.stringify([0, 0, width, height]),
          `${at} the canvas lies at ${seen.css.join(', ')}`);
        check(seen.buffer[0] === width * ratio && seen.buffer[1] === height * ratio,
          `${at} the canvas draws ${seen.buffer.join('x')} pixels`);
        check(seen.probe.screen[0] === seen.buffer[0] && seen.probe.screen[1] === seen.buffer[1],
          `${at} the game draws for ${seen.probe.screen.join('x')} pixels on a ${seen.buffer.join('x')} canvas`);
        const outside = seen.probe.buttons.filter((b) => b.rect[0] < -0.5 || b.rect[1] < -0.5 ||
          b.rect[0] + b.rect[2] > seen.buffer[0] + 0.5 || b.rect[1] + b.rect[3] > seen.buffer[1] + 0.5);
        check(outside.length === 0, `${at} off the screen: ${outside.map((b) => b.name).join(', ')}`);
        said.push(`${seen.buffer.join('x')}`);
      }
      return `drew at ${said.join(', ')}`;
    }],
    ['the SDK sinks are read from the console with tendril.sinks()', async () => {
      const sinks = await page.evaluate(() => tendril.sinks());
      const names = Object.keys(sinks).sort();
      check(JSON.stringify(names) === JSON.stringify(['analytics.jsonl', 'attribution.jsonl']),
        `tendril.sinks() gives ${names.join(', ') || 'nothing'}`);
      for (const name of names) {
        for (const line of sinks[name].split('\n').filter((l) => l !== '')) {
          try {
            JSON.parse(line);
          } catch {
            check(false, `${name} holds a line that is not JSON: ${line}`);
          }
        }
      }
      // Kept in the browser storage with the store: the starts before the reloads are there too.
      const boots = sinks['analytics.jsonl'].split('\n').filter((l) => /"name":"boot"/.test(l)).length;
      check(boots > 1, `analytics.jsonl holds ${boots} start(s) after several starts`);
      fs.writeFileSync(path.join(outDir, 'sinks.json'), JSON.stringify(sinks, null, 1));
      return `${names.map((n) => `${n}: ${sinks[n].split('\n').filter((l) => l).length} lines`).join(', ')}; ` +
        `${boots} starts`;
    }],
    ['a page put behind another saves, and a killed browser comes back to that progress, with no network',
      async () => {
        // Saved here, so a restart that found only this save would show the drag lost.
        check(await page.evaluate(() => tendril.save()), 'the save did not reach the browser storage');
        const saved = await probe(page);
        await touch(cdp, 'touchStart', 270, 600);
        for (let i = 1; i <= 10; i++) {
          await touch(cdp, 'touchMove', 270 - 6 * i, 600 + 4 * i);
          await sleep(30);
        }
        await sleep(800);
        await touch(cdp, 'touchEnd', 0, 0);
        await sleep(100);
        const before = await page.evaluate(() => tendril.storage().copies);
        // As a phone switching to another app: the game's page is hidden and saves, with no call
        // of the test's; then the browser dies without closing anything.
        const other = await browser.newPage();
        await other.bringToFront();
        const copied = await page.waitForFunction((n) => document.visibilityState === 'hidden' &&
          tendril.storage().copies > n, { timeout: 15000, polling: 100 }, before).then(() => true, () => false);
        const hidden = await probe(page);
        check(copied, `the hidden page copied nothing to the browser storage: ${JSON.stringify(await page.evaluate(
          () => [document.visibilityState, tendril.storage()]))}`);
        check(distance(parsePosition(hidden.position), parsePosition(saved.position)) > 1,
          `the drag before hiding the page moved the creature from ${saved.position} to ${hidden.position}`);
        browser.process().kill('SIGKILL');
        await new Promise((done) => (browser.connected ? browser.once('disconnected', done) : done()));
        browser = await launch(path.join(outDir, 'profile'));
        page = await phonePage(browser);
        watch(page, '[restarted]');
        await page.goto(url);
        const back = await started(page);
        await page.screenshot({ path: path.join(outDir, '16-restarted.png') });
        const off = distance(parsePosition(back.position), parsePosition(hidden.position));
        check(off < 0.05, `the creature came back ${off.toFixed(3)} units from where the page was hidden`);
        check(back.items === hidden.items && back.slots === hidden.slots,
          `the items came back as ${back.items} ${back.slots}, hidden with ${hidden.items} ${hidden.slots}`);
        return `at ${back.position}`;
      }],
  ];

  const began = Date.now();
  let failed = null;
  for (const [name, step] of steps) {
    shot++;
    const t0 = Date.now();
    try {
      const said = await step();
      console.log(`ok ${shot} - ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s): ${said}`);
    } catch (e) {
      failed = `step ${shot} failed - ${name}: ${e instanceof StepFailure ? e.message : e.stack}`;
      await page.screenshot({ path: path.join(outDir, `failed-${shot}.png`) }).catch(() => {});
      break;
    }
  }
  await browser.close();
  if (server) await server.close();
  if (failed) {
    console.error(`web-browser-test: ${failed}`);
    console.error('The pages\' last console lines:\n  ' + logs.slice(-25).join('\n  '));
    console.error(`Screenshots in ${outDir}`);
    process.exit(1);
  }
  console.log(`web-browser-test: all ${steps.length} steps passed in ${((Date.now() - began) / 1000).toFixed(0)} s; ` +
    `screenshots in ${outDir}`);
}

run().catch((e) => {
  console.error(`web-browser-test: ${e instanceof StepFailure ? e.message : e.stack}`);
  process.exit(1);
});
