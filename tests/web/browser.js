// Debian's headless Chromium with WebGL 2 on SwiftShader, and pages that look like a phone to the game:
// touch only, at a given CSS size and pixel ratio.
'use strict';
const puppeteer = require('puppeteer-core');

function launch(profileDir) {
  return puppeteer.launch({
    executablePath: process.env.TENDRIL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profileDir,
    args: [
      '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
      '--autoplay-policy=user-gesture-required',
    ],
  });
}

async function phonePage(browser, { width = 540, height = 960, ratio = 1 } = {}) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
  });
  return page;
}

module.exports = { launch, phonePage };
