#!/usr/bin/env node
// The page benchmark: fqtype's browser build against the floor page (the least SDL2 +
// SDL2_ttf program, built with the same emscripten), each served by tools/web/serve.py
// and loaded in Debian's headless Chromium (software WebGL) through playwright-core.
//
//   node tools/bench/page.mjs --app SITE --floor SITE --modules DIR --out DIR [--quick] [--phone]
// (--phone measures only the first visit on a phone.)
//
// Figures, each for the app and the floor page, written to OUT/page.txt as "key value":
// - first frame: from the start of the navigation to the first frame the program draws
//   (its first WebGL draw call, or its first copy of pixels to a 2D canvas), in a fresh
//   browser context each time, so that nothing is cached; the median of the loads taken
//   in turns, app then floor;
// - transfer: the bytes that the server sent for one first visit (compressed as served),
//   the service worker's own copies included, by kind; a file sent twice is reported;
// - key-to-frame latency on the typing screen: a key sent through the DevTools protocol,
//   from the page's keydown event to the next frame the program draws; median and p95;
// - idle CPU on the typing screen, with the current box blinking: the CPU time of the
//   page's renderer process (all its threads) over 20 s of doing nothing, as a share of
//   one core, as the browser's task manager counts a page; the GPU process's time (the
//   browser's compositing of every page, and the software WebGL) beside it.
// - the first visit on a phone: the same first frame under the network and CPU that a
//   mobile page audit applies (562.5 ms a request, 1.47 Mbit/s down, 0.66 up, the CPU
//   four times slower, a 412 x 823 screen at 1.75), with the total blocking time (each
//   task beyond 50 ms counts its excess, up to 5 s after the first frame) and the
//   longest task; the median of three visits; and the keys lost: a key typed every 100 ms
//   from the start of the load, those that reach the page after its first frame each
//   counted as heard once a listener of the page's own scripts is called for it, the
//   most that any visit lost. Beside it, Lighthouse's mobile audit
//   (performance only, with that throttling applied to the browser rather than
//   simulated): its score and its speed index, the median of three audits.
// How a frame is seen: an init script wraps the WebGL draw calls and putImageData of
// every page in the same way, and records the time of the first drawing call of each
// task (one animation frame of an emscripten main loop is one task).

import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const WIDTH = 1280;
const HEIGHT = 720;

function fail(message) {
  console.error(`page.mjs: ${message}`);
  process.exit(1);
}

function parseArguments(argv) {
  const options = { quick: false, phone: false };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i].replace(/^--/, '');
    if (name === 'quick' || name === 'phone') {
      options[name] = true;
      continue;
    }
    if (!['app', 'floor', 'modules', 'out'].includes(name) || i + 1 >= argv.length)
      fail(`usage: page.mjs --app SITE --floor SITE --modules DIR --out DIR [--quick] [--phone] (at ${argv[i]})`);
    options[name] = argv[++i];
  }
  for (const name of ['app', 'floor', 'modules', 'out']) if (!options[name]) fail(`--${name} is needed`);
  return options;
}

// Runs in every page before its own scripts.
function watchFrames() {
  const frames = [];
  let inTask = false;
  const mark = () => {
    if (inTask) return;
    inTask = true;
    frames.push(performance.now());
    queueMicrotask(() => { inTask = false; });
  };
  const wrap = (prototype, names, kind) => {
    for (const name of names) {
      const original = prototype[name];
      prototype[name] = function (...values) {
        window.__benchDrawKind ??= kind;
        mark();
        return original.apply(this, values);
      };
    }
  };
  wrap(WebGLRenderingContext.prototype, ['drawArrays', 'drawElements'], 'webgl');
  wrap(WebGL2RenderingContext.prototype, ['drawArrays', 'drawElements'], 'webgl');
  wrap(CanvasRenderingContext2D.prototype, ['putImageData', 'drawImage'], '2d');
  window.__benchFrames = frames;
  window.__benchLongTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__benchLongTasks.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask', buffered: true });
  // Each key as it reaches the page: its time, and ([time, whether a listener of the
  // page's own scripts, the program's, was called for it]) whether it was heard. This
  // listener is the first to see it.
  window.__benchKeys = [];
  window.__benchKeysHeard = [];
  window.addEventListener('keydown', (event) => {
    window.__benchKeys.push(performance.now());
    window.__benchKeysHeard.push([event.timeStamp, false]);
  }, true);
  const wrapped = new WeakMap();
  const add = EventTarget.prototype.addEventListener;
  const remove = EventTarget.prototype.removeEventListener;
  EventTarget.prototype.addEventListener = function (type, listener, options) {
    if (type !== 'keydown' || typeof listener !== 'function') return add.call(this, type, listener, options);
    if (!wrapped.has(listener)) {
      wrapped.set(listener, function (event) {
        const last = window.__benchKeysHeard.at(-1);
        if (last && last[0] === event.timeStamp) last[1] = true;
        return listener.call(this, event);
      });
    }
    return add.call(this, type, wrapped.get(listener), options);
  };
  EventTarget.prototype.removeEventListener = function (type, listener, options) {
    return remove.call(this, type, wrapped.get(listener) ?? listener, options);
  };
}

// The site on a free port, with every file it sends noted (the page's own requests and
// its service worker's alike) in sent: [{ path, status, bytes }].
function serve(site) {
  const script = new URL('../web/serve.py', import.meta.url).pathname;
  const server = spawn('python3', ['-u', script, '--port', '0', '--log-requests', '--directory', site],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const sent = [];
  return new Promise((resolve, reject) => {
    let output = '';
    let port = null;
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const lines = output.split('\n');
      output = lines.pop();
      for (const line of lines) {
        const request = /^request (\S+) (\d+) (\d+)$/.exec(line);
        if (request) sent.push({ path: request[1], status: Number(request[2]), bytes: Number(request[3]) });
        const found = /port (\d+)/.exec(line);
        if (found && port === null) {
          port = found[1];
          resolve({ url: `http://127.0.0.1:${port}/`, sent, stop: () => server.kill() });
        }
      }
    });
    server.on('exit', (code) => reject(new Error(`the server for ${site} exited with ${code}`)));
  });
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const percentile = (values, share) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, probe, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

async function newPage(browser) {
  const context = await browser.newContext({ viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: 1 });
  await context.addInitScript(watchFrames);
  const page = await context.newPage();
  return { context, page, cdp: await context.newCDPSession(page) };
}

// One first visit: the time to the first drawn frame, and what the server sent for it,
// its service worker's copies included (a page with one is followed until that is ready).
async function firstVisit(browser, server, url) {
  const { context, page } = await newPage(browser);
  const from = server.sent.length;
  try {
    await page.goto(url, { waitUntil: 'commit' });
    const firstFrame = await until('the first frame', () => page.evaluate(() => window.__benchFrames[0]));
    const kind = await page.evaluate(() => window.__benchDrawKind);
    await page.waitForLoadState('networkidle');
    await page.evaluate(() => Promise.race([
      navigator.serviceWorker?.getRegistration().then((registration) => registration && navigator.serviceWorker.ready),
      new Promise((resolve) => setTimeout(resolve, 5000)),
    ]));
    await page.waitForLoadState('networkidle');
    return { firstFrame, kind, transfers: server.sent.slice(from) };
  } finally {
    await context.close();
  }
}

// The throttling of a mobile page audit, applied to the browser for real.
const PHONE = {
  viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true,
  network: { offline: false, latency: 562.5, downloadThroughput: (1474.56 * 1024) / 8,
    uploadThroughput: (675 * 1024) / 8 },
  cpuSlowdown: 4,
};

// One first visit on a phone: the first frame, the tasks that block input, and the keys
// typed from the first frame on that never reach the program.
async function phoneVisit(browser, url) {
  const { viewport, deviceScaleFactor, isMobile, hasTouch } = PHONE;
  const context = await browser.newContext({ viewport, deviceScaleFactor, isMobile, hasTouch });
  await context.addInitScript(watchFrames);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  try {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', PHONE.network);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: PHONE.cpuSlowdown });
    let moduleEncoding = null;
    page.on('response', (response) => {
      if (response.url().endsWith('.wasm')) moduleEncoding = response.headers()['content-encoding'] ?? 'none';
    });
    await page.goto(url, { waitUntil: 'commit' });
    // Keys typed all through the load, one every 100 ms, until a second after the first
    // frame: each that comes after the frame must reach the program. Shift changes
    // nothing on any screen, so the tasks measured are the same as without it.
    let seen = null;
    const typing = (async () => {
      const shift = { key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16, nativeVirtualKeyCode: 16 };
      while (seen === null || Date.now() < seen + 1000) {
        await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...shift });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...shift });
        await sleep(100);
      }
    })();
    let firstFrame;
    try {
      firstFrame = await until('the first frame', () => page.evaluate(() => window.__benchFrames[0]), 60000);
    } finally {
      seen = Date.now();
      await typing;
    }
    await sleep(5000);
    const figures = await page.evaluate((frame) => {
      const tasks = window.__benchLongTasks.filter(([start]) => start <= frame + 5000);
      return {
        firstFrame: frame,
        blocking: tasks.reduce((sum, [, duration]) => sum + Math.max(0, duration - 50), 0),
        longest: tasks.reduce((most, [, duration]) => Math.max(most, duration), 0),
        keys: window.__benchKeysHeard.filter(([time]) => time >= frame)
          .map(([time, heard]) => [time - frame, heard]),
        tasks,
      };
    }, firstFrame);
    const keysLost = figures.keys.filter(([, heard]) => !heard).length;
    return { ...figures, keysTyped: figures.keys.length, keysLost, moduleEncoding };
  } finally {
    await context.close();
  }
}

// One mobile audit by Lighthouse (the version that tests/web/package.json pins), in its
// own Chromium; the report is kept in the output folder.
function lighthouseAudit(options, chromium, url, round) {
  const cli = path.join(path.resolve(options.modules), 'lighthouse', 'cli', 'index.js');
  const report = path.join(options.out, `lighthouse-${round}.json`);
  const flags = ['--headless=new', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])].join(' ');
  execFileSync(process.execPath, [cli, url, '--form-factor=mobile', '--throttling-method=devtools',
    '--only-categories=performance', `--chrome-path=${chromium}`, `--chrome-flags=${flags}`,
    '--output=json', `--output-path=${report}`, '--quiet'], { stdio: 'inherit' });
  const result = JSON.parse(fs.readFileSync(report, 'utf8'));
  const metric = (name) => result.audits[name]?.numericValue ?? null;
  return {
    score: 100 * result.categories.performance.score,
    speedIndex: metric('speed-index'),
    blocking: metric('total-blocking-time'),
    largestPaint: metric('largest-contentful-paint'),
  };
}

function kindOfFile(file) {
  if (file.endsWith('.wasm')) return 'wasm';
  if (file.endsWith('.js')) return 'script';
  if (file.endsWith('.ttf') || file.endsWith('.data')) return 'fonts';
  return 'page';
}

// CPU seconds so far of the page's own processes (the renderers: one page is open at a
// time, and the browser's spare renderers do nothing) and of the GPU process, which the
// browser shares among all its pages and its own window.
async function processSeconds(browserCdp) {
  const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
  const sum = (types) => processInfo.filter((p) => types.includes(p.type))
    .reduce((total, p) => total + p.cpuTime, 0);
  return { page: sum(['renderer']), gpu: sum(['GPU', 'gpu']) };
}

// Keys sent one at a time, each waited for until the program has drawn after it.
async function keyLatencies(page, cdp, count, character) {
  const latencies = [];
  for (let i = 0; i < count; ++i) {
    const keysBefore = await page.evaluate(() => window.__benchKeys.length);
    const upper = character.toUpperCase();
    const key = { key: character, code: `Key${upper}`, windowsVirtualKeyCode: upper.charCodeAt(0),
      nativeVirtualKeyCode: upper.charCodeAt(0) };
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: character, unmodifiedText: character, ...key });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    const latency = await until('a frame after a key', () => page.evaluate((before) => {
      const pressed = window.__benchKeys[before];
      if (pressed === undefined) return null;
      const frame = window.__benchFrames.find((time) => time >= pressed);
      return frame === undefined ? null : frame - pressed;
    }, keysBefore), 5000);
    latencies.push(latency);
    await sleep(60 + (i % 5) * 17);
  }
  return latencies;
}

// fqtype's scene dump, to find what to click.
async function objectCentre(page, pathName) {
  const found = await until(`${pathName} in view`, () => page.evaluate((wanted) => {
    const dump = typeof fqtypeSceneDump === 'function' ? JSON.parse(fqtypeSceneDump()) : null;
    const entry = dump?.objects.find((o) => o.path === wanted && o.visible && (o.opacity ?? 1) === 1);
    return entry ? { x: entry.rect[0] + entry.rect[2] / 2, y: entry.rect[1] + entry.rect[3] / 2 } : null;
  }, pathName));
  return found;
}

// The app on its typing screen, the physical keyboard switched on so that keys are judged.
async function appTypingScreen(page, url) {
  await page.goto(url);
  let target = await objectCentre(page, 'TopMenu/MainMenu/orta');
  await page.mouse.click(target.x, target.y);
  await until('the level list', () => page.evaluate(() => {
    const dump = JSON.parse(fqtypeSceneDump());
    return dump.objects.some((o) => o.name === 'levelCell' && o.visible);
  }));
  const cell = await until('level 1', () => page.evaluate(() => {
    const dump = JSON.parse(fqtypeSceneDump());
    const index = dump.objects.findIndex((o) => o.name === 'numberText' && o.text === '1' && o.visible);
    if (index < 0) return null;
    const [x, y, w, h] = dump.objects[index].rect;
    return { x: x + w / 2, y: y + h / 2 };
  }));
  await sleep(500);
  await page.mouse.click(cell.x, cell.y);
  target = await objectCentre(page, 'TopMenu/GameMenu/otgToggle');
  await sleep(500);
  await page.mouse.click(target.x, target.y);
  await until('the physical keyboard', () => page.evaluate(() => {
    const dump = JSON.parse(fqtypeSceneDump());
    // The keys stay on screen as the layout's map, with the switch that hides it.
    return dump.objects.some((o) => o.name === 'keyboardMapToggle' && o.visible);
  }));
}

async function sessionFigures(browser, browserCdp, url, isApp, options) {
  const { context, page, cdp } = await newPage(browser);
  try {
    if (isApp) await appTypingScreen(page, url);
    else {
      await page.goto(url);
      await until('the first frame', () => page.evaluate(() => window.__benchFrames.length > 0));
    }
    await sleep(1500);
    const idleSeconds = options.quick ? 5 : 20;
    const before = await processSeconds(browserCdp);
    await sleep(idleSeconds * 1000);
    const after = await processSeconds(browserCdp);
    const idle = (100 * (after.page - before.page)) / idleSeconds;
    const idleGpu = (100 * (after.gpu - before.gpu)) / idleSeconds;
    const latencies = await keyLatencies(page, cdp, options.quick ? 20 : 40, 'a');
    return { idle, idleGpu, latencies };
  } finally {
    await context.close();
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const chromium = execFileSync('sh', ['-c', 'command -v chromium || true'], { encoding: 'utf8' }).trim();
  if (!chromium) fail('no chromium on PATH: run tests/web/install.sh');
  const require = createRequire(path.resolve(options.modules) + '/');
  const playwright = require('playwright-core');
  fs.mkdirSync(options.out, { recursive: true });

  const servers = { app: await serve(options.app), floor: await serve(options.floor) };
  const browser = await playwright.chromium.launch({ executablePath: chromium, headless: true,
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [] });
  const browserCdp = await browser.newBrowserCDPSession();
  const figures = {};
  const raw = {};
  try {
    // The floor page draws with SDL's own choice in a page (WebGL); whatever SDL renderer
    // it is asked for, SDL draws it through a WebGL context there. The app's page draws
    // with its own choice, recorded here (1: WebGL, 0: a 2D canvas).
    const appUrl = `${servers.app.url}?no-ads`;
    const phone = [];
    for (let round = 0; round < (options.quick ? 1 : 3); ++round) phone.push(await phoneVisit(browser, appUrl));
    figures.app_phone_first_frame_ms = median(phone.map((visit) => visit.firstFrame));
    figures.app_phone_blocking_ms = median(phone.map((visit) => visit.blocking));
    figures.app_phone_longest_task_ms = median(phone.map((visit) => visit.longest));
    figures.app_phone_keys_lost = Math.max(...phone.map((visit) => visit.keysLost));
    raw.phone = phone;
    const audits = [];
    for (let round = 0; round < (options.quick ? 1 : 3); ++round)
      audits.push(lighthouseAudit(options, chromium, appUrl, round));
    figures.app_phone_lighthouse_score = median(audits.map((audit) => audit.score));
    figures.app_phone_lighthouse_speed_index_ms = median(audits.map((audit) => audit.speedIndex));
    raw.lighthouse = audits;
    if (!options.phone) {

      const probe = await firstVisit(browser, servers.app, appUrl);
      const floorUrl = servers.floor.url;
      figures.page_renderer_webgl = probe.kind === 'webgl' ? 1 : 0;

      const loads = { app: [], floor: [] };
      const visits = { app: probe, floor: null };
      const rounds = options.quick ? 3 : 7;
      for (let round = 0; round < rounds; ++round) {
        for (const name of round % 2 ? ['floor', 'app'] : ['app', 'floor']) {
          const visit = await firstVisit(browser, servers[name], name === 'app' ? appUrl : floorUrl);
          loads[name].push(visit.firstFrame);
          visits[name] ??= visit;
        }
      }
      for (const name of ['app', 'floor']) {
        figures[`${name}_first_frame_ms`] = median(loads[name]);
        const bytes = { page: 0, script: 0, wasm: 0, fonts: 0 };
        const seen = new Map();
        for (const transfer of visits[name].transfers) {
          bytes[kindOfFile(transfer.path)] += transfer.bytes;
          if (transfer.bytes > 0) seen.set(transfer.path, (seen.get(transfer.path) ?? 0) + 1);
        }
        for (const [kind, count] of Object.entries(bytes)) figures[`${name}_transfer_${kind}_kib`] = count / 1024;
        figures[`${name}_transfer_kib`] = Object.values(bytes).reduce((a, b) => a + b, 0) / 1024;
        figures[`${name}_fetched_twice`] = [...seen.values()].filter((count) => count > 1).length;
        raw[name] = { loads: loads[name], transfers: visits[name].transfers };
      }

      const sessions = options.quick ? 1 : 2;
      for (const name of ['app', 'floor']) {
        const latencies = [];
        const idles = [];
        const idlesGpu = [];
        for (let i = 0; i < sessions; ++i) {
          const session = await sessionFigures(browser, browserCdp, name === 'app' ? `${appUrl}&dev` : floorUrl,
            name === 'app', options);
          latencies.push(...session.latencies);
          idles.push(session.idle);
          idlesGpu.push(session.idleGpu);
        }
        figures[`${name}_latency_median_ms`] = median(latencies);
        figures[`${name}_latency_p95_ms`] = percentile(latencies, 0.95);
        figures[`${name}_idle_typing_percent`] = median(idles);
        figures[`${name}_idle_typing_gpu_percent`] = median(idlesGpu);
        raw[name].latencies = latencies;
        raw[name].idle = idles;
      }
    }
  } finally {
    await browser.close();
    servers.app.stop();
    servers.floor.stop();
  }
  fs.writeFileSync(path.join(options.out, 'page.json'), JSON.stringify(raw, null, 1));
  fs.writeFileSync(path.join(options.out, 'page.txt'),
    Object.entries(figures).map(([key, value]) => `${key} ${value}`).join('\n') + '\n');
  console.log(Object.entries(figures).map(([key, value]) => `${key} ${Number(value).toFixed(2)}`).join('\n'));
}

main().catch((error) => fail(error.stack ?? String(error)));
