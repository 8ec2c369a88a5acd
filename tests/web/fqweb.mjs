#!/usr/bin/env node
// Browser scenarios for fqtype: the WebAssembly build, served on 127.0.0.1 by the same
// small server as `./fq web`, in Debian's headless Chromium driven by playwright-core
// with real mouse, touch and key events. What to click is read from the page's scene
// dump (fqtypeSceneDump()); each rectangle is in canvas pixels, which are page pixels here.
//
//   node tests/web/fqweb.mjs --site DIR --modules DIR [--out DIR] [--screenshot PNG]
//                            [--second-tab-screenshot PNG] [--dense-screenshot PNG]
//                            [--scenario NAME]...
//
// --scenario runs only the scenarios named (typing, own-word, progress, exam, two-tabs,
// left-at-once, pixel-ratios, audits, class-sync, offline), so that CTest can run them side by side; without it every
// scenario runs, offline last, as it stops the server.
// --modules is the node_modules folder holding playwright-core (tests/web/install.sh
// puts it in build/web/node/). Exits 77, which CTest counts as skipped, only where
// emscripten is not installed; a missing build or browser where it is, is a failure.
// On a failure the page's screenshot and console are kept in --out.

import { spawn, spawnSync, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

import { axeViolations, lighthouseAccessibility } from './audits.mjs';

const WIDTH = 1280;
const HEIGHT = 720;
const TIMEOUT_MS = 15000;
const SCREENS = ['MainMenu', 'WaitMenu', 'LevelMenu', 'GameMenu', 'EndGameMenu', 'ProgressMenu',
  'SettingsMenu', 'ProfileMenu', 'ExamMenu', 'ExamScreen', 'ExamResults'];
const SKIPPED = 77;

class Failure extends Error {}

function check(condition, message) {
  if (!condition) throw new Failure(message);
}

function onPath(program) {
  try {
    return execFileSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

function parseArguments(argv) {
  const options = { out: 'build/web/test-output', scenario: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    check(['site', 'modules', 'out', 'screenshot', 'second-tab-screenshot', 'dense-screenshot', 'scenario'].includes(name) &&
      i + 1 < argv.length,
    `usage: fqweb.mjs --site DIR --modules DIR [--out DIR] [--screenshot PNG] [--second-tab-screenshot PNG] [--dense-screenshot PNG] [--scenario NAME]... (at ${argv[i]})`);
    if (name === 'scenario') options.scenario.push(argv[i + 1]);
    else options[name] = argv[i + 1];
  }
  check(options.site && options.modules, 'fqweb.mjs needs --site and --modules');
  return options;
}

// --- Turkish letters and the physical keyboard -----------------------------------------

// Case pairs by index; the dotted and dotless i pair as İ/i and I/ı.
const UPPER = 'ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZQWX';
const LOWER = 'abcçdefgğhıijklmnoöprsştuüvyzqwx';
const lower = (c) => (UPPER.includes(c) ? LOWER[UPPER.indexOf(c)] : c);
const upper = (c) => (LOWER.includes(c) ? UPPER[LOWER.indexOf(c)] : c);

// The three letter rows of the two layouts from the left, in upper case: an F row and
// the Q row below it share their physical keys, whose codes follow.
const F_ROWS = ['FGĞIODRNHPQW', 'UİEAÜTKMLYŞX', 'JÖVCÇZSB.,'];
const Q_ROWS = ['QWERTYUIOPĞÜ', 'ASDFGHJKLŞİ,', 'ZXCVBNMÖÇ.'];
const ROW_CODES = [
  ['KeyQ', 'KeyW', 'KeyE', 'KeyR', 'KeyT', 'KeyY', 'KeyU', 'KeyI', 'KeyO', 'KeyP', 'BracketLeft', 'BracketRight'],
  ['KeyA', 'KeyS', 'KeyD', 'KeyF', 'KeyG', 'KeyH', 'KeyJ', 'KeyK', 'KeyL', 'Semicolon', 'Quote', 'Backslash'],
  ['KeyZ', 'KeyX', 'KeyC', 'KeyV', 'KeyB', 'KeyN', 'KeyM', 'Comma', 'Period', 'Slash'],
];

// Windows key codes of the keys that are not letters on a US keyboard.
const OTHER_KEY_CODES = { BracketLeft: 219, BracketRight: 221, Semicolon: 186, Quote: 222, Backslash: 220,
  Comma: 188, Period: 190, Slash: 191 };

// The key presses of someone who types F text by key position on a Turkish Q keyboard:
// each the physical key's code, the character that the Q keyboard sends for it, and
// whether Shift is held (for a capital).
function qKeyPressesForFText(text) {
  return [...text].map((character) => {
    if (character === ' ') return { code: 'Space', text: ' ', keyCode: 32, shift: false };
    const shift = UPPER.includes(character);
    const capital = shift ? character : upper(character);
    const row = F_ROWS.findIndex((keys) => keys.includes(capital));
    check(row >= 0, `no F key for ${JSON.stringify(character)}`);
    const index = F_ROWS[row].indexOf(capital);
    const code = ROW_CODES[row][index];
    const keyCode = code.startsWith('Key') ? code.charCodeAt(3) : OTHER_KEY_CODES[code];
    const sent = Q_ROWS[row][index];
    return { code, text: shift ? sent : lower(sent), keyCode, shift };
  });
}

const SHIFT = { key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16, nativeVirtualKeyCode: 16 };

// Real key events through the browser's input pipeline, as a keyboard makes them.
async function pressKeys(cdp, presses) {
  for (const press of presses) {
    const modifiers = press.shift ? 8 : 0;
    const key = { code: press.code, key: press.text, windowsVirtualKeyCode: press.keyCode,
      nativeVirtualKeyCode: press.keyCode, modifiers };
    if (press.shift) await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', modifiers, ...SHIFT });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: press.text, unmodifiedText: press.text, ...key });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    if (press.shift) await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', modifiers: 0, ...SHIFT });
  }
}

// --- The scene dump --------------------------------------------------------------------

class Node {
  constructor(entry, parent) {
    Object.assign(this, entry);
    this.parent = parent;
    this.children = [];
  }

  centre() {
    const [x, y, w, h] = this.rect;
    return { x: x + w / 2, y: y + h / 2 };
  }

  *walk() {
    for (const child of this.children) {
      yield child;
      yield* child.walk();
    }
  }

  findAll(name, visibleOnly = true) {
    return [...this.walk()].filter((node) => node.name === name && (node.visible || !visibleOnly));
  }

  find(name) {
    const found = this.findAll(name);
    check(found.length > 0, `no visible ${name} under ${this.path}`);
    return found[0];
  }
}

// Paths repeat among siblings (every key is "buttonCell"), so the tree is rebuilt from
// the order of the list, which is the tree's pre-order.
class Dump {
  constructor(data) {
    this.nodes = [];
    const stack = [];
    for (const entry of data.objects) {
      stack.length = entry.path.split('/').length - 1;
      const node = new Node(entry, stack.at(-1) ?? null);
      if (node.parent) node.parent.children.push(node);
      this.nodes.push(node);
      stack.push(node);
    }
  }

  get(path) {
    const node = this.nodes.find((n) => n.path === path);
    check(node, `no object ${path}`);
    return node;
  }

  screen(name) {
    return this.get(`TopMenu/${name}`);
  }

  // The visible key cells of whichever keyboard is shown.
  keys() {
    return this.get('TopMenu').findAll('buttonCell').filter((cell) => cell.children.length > 0);
  }

  shownScreens() {
    return SCREENS.filter((name) => this.screen(name).visible);
  }

  on(screen, name) {
    return this.screen(screen).find(name);
  }

  text(screen, name) {
    return this.on(screen, name).text;
  }

  keySending(value) {
    const key = this.keys().find((cell) => cell.children[0].text === value);
    check(key, `no visible key labelled ${JSON.stringify(value)}`);
    return key;
  }

  boxColours() {
    return this.screen('GameMenu').findAll('colorBackground').map((box) => {
      const tint = JSON.stringify(box.tint);
      return tint === '[0,1,0,1]' ? 'green' : tint === '[1,0,0,1]' ? 'red' : 'current';
    });
  }

  results() {
    return ['trueText', 'sumText', 'rateText'].map((name) => this.text('EndGameMenu', name));
  }

  // The level list's cells as [number, word or null], in list order.
  cells() {
    return this.screen('LevelMenu').findAll('levelCell').map((cell) => {
      const words = cell.findAll('wordText');
      return [cell.find('numberText').text, words.length ? words[0].text : null];
    });
  }

  cell(number) {
    const cell = this.screen('LevelMenu').findAll('levelCell')
      .find((c) => c.find('numberText').text === String(number));
    check(cell, `no level cell ${number}`);
    return cell;
  }
}

// --- The page --------------------------------------------------------------------------

class App {
  constructor(page, tap, size = { width: WIDTH, height: HEIGHT }) {
    this.page = page;
    this.tap = tap;
    this.size = size;
  }

  async read() {
    const text = await this.page.evaluate(() => (typeof fqtypeSceneDump === 'function' ? fqtypeSceneDump() : 'null'));
    const data = JSON.parse(text);
    return data === null ? null : new Dump(data);
  }

  // Polls the scene dump until predicate(dump) holds and returns that dump; a Failure
  // inside predicate counts as not yet.
  async wait(predicate, what, timeout = TIMEOUT_MS) {
    const deadline = Date.now() + timeout;
    let problem = '';
    for (;;) {
      const dump = await this.read();
      if (dump) {
        try {
          if (predicate(dump)) return dump;
          problem = '';
        } catch (error) {
          if (!(error instanceof Failure)) throw error;
          problem = ` (${error.message})`;
        }
      }
      if (Date.now() > deadline) throw new Failure(`timed out waiting for ${what}${problem}`);
      await new Promise((resolve) => setTimeout(resolve, 40));
    }
  }

  // A screen shown at full opacity with every other screen hidden but the typing screen
  // beneath the results: ready for input.
  waitScreen(name) {
    const beneath = name === 'EndGameMenu' ? ['GameMenu'] : [];
    return this.wait((d) => {
      const shown = d.shownScreens().filter((s) => !beneath.includes(s));
      return shown.length === 1 && shown[0] === name && d.screen(name).opacity === 1;
    }, `${name} alone on screen`);
  }

  async open(url, firstScreen = 'MainMenu') {
    await this.page.goto(url);
    return this.waitScreen(firstScreen);
  }

  // A click with the mouse, or a tap on the touch screen for a touch page.
  async press(node) {
    check(node.visible, `${node.path} is not visible`);
    check(node.interactable !== false, `${node.path} cannot be clicked`);
    const { x, y } = node.centre();
    check(x >= 0 && x < this.size.width && y >= 0 && y < this.size.height, `${node.path} is off the page`);
    if (this.tap) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
  }

  async chooseCategory(key) {
    await this.press((await this.read()).on('MainMenu', key));
    return this.waitScreen('LevelMenu');
  }

  async openLevel(number) {
    await this.press((await this.read()).cell(number));
    return this.waitScreen('GameMenu');
  }

  async pressOnScreenKey(value) {
    const dump = await this.wait((d) => d.keySending(value), `a key labelled ${JSON.stringify(value)}`);
    await this.press(dump.keySending(value));
  }
}

// --- Scenarios -------------------------------------------------------------------------

const ORTA_1 = 'KKK AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT';

// The class service of tests/server/with_service.py (FQ_SERVICE_URL and the teacher's
// sign-in), which lets this page's origin call the student's API: the teacher makes a
// class from node, the page joins it from its address (?server&join&name), orta's level 1
// is played on the on-screen keys, and the class's table counts it once within 5 s.
async function classSync(browser, url, options) {
  const service = process.env.FQ_SERVICE_URL;
  check(service && process.env.FQ_PAGE_PORT, 'class-sync runs under tests/server/with_service.py');
  const asTeacher = async (method, route, body, cookie) => {
    const headers = { 'Content-Type': 'application/json' };
    if (cookie) headers.Cookie = cookie;
    const response = await fetch(new URL(route, service), { method, headers, body: body && JSON.stringify(body) });
    const text = await response.text();
    check(response.ok, `${method} ${route} answered ${response.status}: ${text}`);
    return { answer: JSON.parse(text), cookie: (response.headers.get('set-cookie') ?? '').split(';')[0] };
  };
  const { cookie } = await asTeacher('POST', '/api/teacher/session',
    { email: process.env.FQ_TEACHER_EMAIL, password: process.env.FQ_TEACHER_PASSWORD });
  const made = (await asTeacher('POST', '/api/classes', { name: '9-C Klavye' }, cookie)).answer;
  const levels = async () => (await asTeacher('GET', `/api/classes/${made.id}/students`, undefined, cookie))
    .answer.map((student) => `${student.name}: ${student.levels}`).join(', ');
  const until = async (wanted, what, timeout) => {
    const deadline = Date.now() + timeout;
    let seen = await levels();
    while (seen !== wanted && Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      seen = await levels();
    }
    check(seen === wanted, `${what}: the class's table holds ${JSON.stringify(seen)}`);
  };

  const { page } = await newPage(browser, false);
  const app = new App(page, false);
  try {
    const name = 'Ayşe Nur & Ali';
    const joined = new URL(url);
    joined.searchParams.set('server', service.replace(/\/$/, ''));
    joined.searchParams.set('join', made.code);
    joined.searchParams.set('name', name);
    await app.open(joined.href);
    await until(`${name}: 0`, 'the page joined the class', 10000);
    await app.chooseCategory('orta');
    await app.openLevel(1);
    const characters = [...ORTA_1];
    for (const [i, character] of characters.entries()) {
      if (character === ' ') {
        // The space bar: the widest key.
        const keys = (await app.read()).keys();
        await app.press(keys.reduce((wide, key) => (key.rect[2] > wide.rect[2] ? key : wide)));
      } else {
        await app.pressOnScreenKey(character);
      }
      if (i + 1 < characters.length) await app.wait((d) => d.boxColours().length === i + 2, `character ${i + 1} judged`);
    }
    const dump = await app.waitScreen('EndGameMenu');
    check(JSON.stringify(dump.results()) === '["43","43","%100"]', `results ${dump.results()}`);
    await until(`${name}: 1`, 'the level in the class\'s table', 5000);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await until(`${name}: 1`, 'the level counted once', 0);
  } catch (error) {
    await keepEvidence(page, options, 'class-sync');
    throw error;
  } finally {
    await page.context().close();
  }
}

// Orta, level 1: three characters on the on-screen keys with the mouse, then the
// physical keyboard, switched on by its toggle, types the whole level by key position on
// a Turkish Q keyboard, which the app maps to F; the results show %100.
async function typingWithKeys(browser, url, options) {
  const { context, page } = await newPage(browser, false);
  const app = new App(page, false);
  try {
    await app.open(url);
    await app.chooseCategory('orta');
    let dump = await app.openLevel(1);
    check(dump.text('GameMenu', 'mainText') === ORTA_1, `orta level 1 reads ${dump.text('GameMenu', 'mainText')}`);

    for (let i = 0; i < 3; ++i) {
      await app.pressOnScreenKey('K');
      await app.wait((d) => d.boxColours().length === i + 2, `character ${i + 1} judged`);
    }
    dump = await app.read();
    check(JSON.stringify(dump.boxColours()) === '["green","green","green","current"]',
      `boxes after KKK on the on-screen keys: ${dump.boxColours()}`);
    if (options.screenshot) await page.screenshot({ path: options.screenshot });

    await typeWithThePhysicalKeyboard(app, context, 1);
  } catch (error) {
    await keepEvidence(page, options, 'typing');
    throw error;
  } finally {
    await context.close();
  }
}

// The sound switched on in the settings, then a right and a wrong key on the on-screen
// keys: the page's audio runs, started by the taps, and nothing fails.
async function soundOn(browser, url, options) {
  const { context, page } = await newPage(browser, false);
  const app = new App(page, false);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  try {
    await app.open(url);
    await app.press((await app.read()).on('MainMenu', 'settingsButton'));
    let dump = await app.waitScreen('SettingsMenu');
    await app.press(dump.get('TopMenu/SettingsMenu/soundSetting/option1'));
    await app.wait((d) => d.get('TopMenu/SettingsMenu/soundSetting/option1').tint[0] === 1, 'sound on');
    await app.press((await app.read()).on('SettingsMenu', 'closeButton'));
    await app.waitScreen('MainMenu');
    await app.chooseCategory('orta');
    await app.openLevel(1);
    await app.pressOnScreenKey('K');
    await app.wait((d) => d.boxColours().length === 2, 'the right key judged');
    await app.pressOnScreenKey('Z');
    await app.wait((d) => d.boxColours().length === 3, 'the wrong key judged');
    const state = await page.waitForFunction(
      () => globalThis.Module?.SDL2?.audioContext?.state === 'running' && 'running', null,
      { timeout: TIMEOUT_MS });
    check(await state.jsonValue() === 'running', 'the page\'s audio is not running');
    dump = await app.read();
    check(JSON.stringify(dump.boxColours()) === '["green","red","current"]', `boxes ${dump.boxColours()}`);
    check(problems.length === 0, `page errors: ${problems.join('; ')}`);
  } catch (error) {
    await keepEvidence(page, options, 'sound');
    throw error;
  } finally {
    await context.close();
  }
}

// For screen readers: the canvas is named, and after a key the live region, in
// Chromium's accessibility tree, says what the spoken guide says (a wrong key, the next).
async function screenReader(browser, url, options) {
  const { context, page } = await newPage(browser, false);
  const app = new App(page, false);
  try {
    await app.open(url);
    const cdp = await context.newCDPSession(page);
    const names = async () => {
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      return nodes.filter((node) => !node.ignored).map((node) => node.name?.value ?? '');
    };
    check((await names()).some((name) => name.startsWith('fqtype: F ve Q klavye')), 'the canvas has no name');
    await app.chooseCategory('orta');
    await app.openLevel(1);
    await app.pressOnScreenKey('J');
    await app.wait((d) => d.boxColours().length === 2, 'the key judged');
    const deadline = Date.now() + TIMEOUT_MS;
    let found = [];
    while (Date.now() < deadline) {
      found = await names();
      if (found.some((name) => name.startsWith('yanlış: K yerine J. ke, sağ işaret parmağı'))) break;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    check(found.some((name) => name.startsWith('yanlış: K yerine J. ke, sağ işaret parmağı')),
      `no live region with the wrong key in ${JSON.stringify(found.filter(Boolean).slice(0, 12))}`);
    const viewport = await page.$eval('meta[name=viewport]', (meta) => meta.content);
    check(!/user-scalable=no|maximum-scale=1\b/.test(viewport), `the page forbids zooming: ${viewport}`);
  } catch (error) {
    await keepEvidence(page, options, 'screen-reader');
    throw error;
  } finally {
    await context.close();
  }
}

// On the typing screen of orta's level 1 with `judged` characters judged: the physical
// keyboard, switched on by its toggle, types the whole level by key position on a
// Turkish Q keyboard, which the app maps to F, and the results show %100.
async function typeWithThePhysicalKeyboard(app, context, judged) {
  await app.press((await app.read()).on('GameMenu', 'otgToggle'));
  await app.wait((d) => d.on('GameMenu', 'otgToggle').children[0].text === 'Sanal Klavye' &&
    d.screen('GameMenu').findAll('keyboardMapToggle').length === 1 && d.boxColours().length === judged,
  'the physical keyboard, with the keys left as its map');
  await pressKeys(await context.newCDPSession(app.page), qKeyPressesForFText(ORTA_1));
  const dump = await app.waitScreen('EndGameMenu');
  check(JSON.stringify(dump.results()) === '["43","43","%100"]', `results ${dump.results()}`);
}

// axe finds no violation on the main menu, the typing screen after a wrong key and the
// results; Lighthouse scores the page's accessibility 100 on the desktop and on a phone.
async function audits(browser, url, options) {
  const { context, page } = await newPage(browser, false);
  const app = new App(page, false);
  const axeClean = async (where) => {
    const violations = await axeViolations(page, options.modules);
    check(violations.length === 0, `axe on ${where}: ${violations.join('; ')}`);
  };
  try {
    await app.open(url);
    await axeClean('the main menu');
    await app.chooseCategory('orta');
    await app.openLevel(1);
    await app.pressOnScreenKey('A');
    await app.wait((d) => d.boxColours().length === 2, 'the wrong key judged');
    await axeClean('the typing screen');
    const rest = [...ORTA_1.slice(1)];
    for (const [i, character] of rest.entries()) {
      await app.pressOnScreenKey(character);
      if (i + 1 < rest.length) await app.wait((d) => d.boxColours().length === i + 3, `character ${i + 2} judged`);
    }
    await app.waitScreen('EndGameMenu');
    await axeClean('the results');
  } catch (error) {
    await keepEvidence(page, options, 'audits');
    throw error;
  } finally {
    await context.close();
  }
  for (const formFactor of ['desktop', 'mobile']) {
    const { score, lost } = await lighthouseAccessibility(onPath('chromium'), options.modules, url, formFactor);
    check(score === 1, `Lighthouse's accessibility on ${formFactor}: ${Math.round(score * 100)} (${lost.join(', ')})`);
  }
}

// After one visit the service worker holds the site: with the server stopped and the
// browser offline, a reload starts the app, and a level is typed to its results. The
// page names its manifest, whose icons the worker holds too.
async function offlineReload(browser, url, options, server) {
  const { context, page } = await newPage(browser, false);
  const app = new App(page, false);
  try {
    await app.open(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: TIMEOUT_MS });
    server.stop();
    await server.stopped;
    await context.setOffline(true);
    await page.reload();
    await app.waitScreen('MainMenu');

    const manifest = await page.evaluate(async () => {
      const response = await fetch(document.querySelector('link[rel=manifest]').href);
      const body = await response.json();
      const icons = await Promise.all(body.icons.map(async (icon) => [icon.sizes, (await fetch(icon.src)).ok]));
      return { name: body.short_name, display: body.display, icons };
    });
    check(manifest.name === 'fqtype' && manifest.display === 'fullscreen', `manifest ${JSON.stringify(manifest)}`);
    check(JSON.stringify(manifest.icons) === '[["any",true],["192x192",true],["512x512",true]]',
      `the manifest's icons offline: ${JSON.stringify(manifest.icons)}`);
    // One copy of the site, under the version that this build's worker names.
    const version = /const CACHE = '([^']+)'/.exec(fs.readFileSync(path.join(options.site, 'sw.js'), 'utf8'));
    const caches = await page.evaluate(() => caches.keys());
    check(version && JSON.stringify(caches) === JSON.stringify([version[1]]),
      `the caches are ${JSON.stringify(caches)}, the worker names ${version && version[1]}`);

    await app.chooseCategory('orta');
    await app.openLevel(1);
    await typeWithThePhysicalKeyboard(app, context, 1);
  } catch (error) {
    await keepEvidence(page, options, 'offline');
    throw error;
  } finally {
    await context.close();
  }
}

// An own word, typed with taps on the on-screen keys and saved, is in the list again
// after the page is reloaded: the store reached IndexedDB. Escape then leaves the list.
async function ownWordAfterReload(browser, url, options) {
  const { context, page } = await newPage(browser, true);
  const app = new App(page, true);
  const word = 'çiçek';
  try {
    await app.open(url);
    let dump = await app.chooseCategory('kelimeleriSenBelirle');
    check(dump.cells().length === 0, `cells on a first visit: ${JSON.stringify(dump.cells())}`);

    await addOwnWord(app, word);
    await app.wait((d) => JSON.stringify(d.cells()) === JSON.stringify([['1', word]]), `a cell for ${word}`);

    await page.evaluate(() => fqtypeSaved());
    await page.reload();
    await app.waitScreen('MainMenu');
    dump = await app.chooseCategory('kelimeleriSenBelirle');
    check(JSON.stringify(dump.cells()) === JSON.stringify([['1', word]]), `after a reload the cells are ${JSON.stringify(dump.cells())}`);

    // Tab moves the app's focus ring, which the page leaves to the app.
    await page.keyboard.press('Tab');
    await app.wait((d) => d.nodes.some((n) => n.focused && n.name === 'levelCell'), 'Tab rings the word cell');

    // Escape is the back key, in a page as on the desktop.
    await page.keyboard.press('Escape');
    await app.waitScreen('MainMenu');

    // On the main menu it ends the app. The page says so on a plain surface over the
    // last frame, with a restart button whose caption stands out from it (both were
    // drawn see-through over the menu's cards).
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.keyboard.press('Escape');
    await page.waitForSelector('#status:not([hidden]) button', { timeout: TIMEOUT_MS });
    const look = await page.evaluate(() => {
      const status = document.getElementById('status');
      const button = status.querySelector('button');
      return { text: status.textContent, surface: getComputedStyle(status).backgroundColor,
        caption: getComputedStyle(button).color, face: getComputedStyle(button).backgroundColor };
    });
    check(look.text.startsWith('fqtype kapandı.'), `the page says ${JSON.stringify(look.text)} after a quit`);
    check(!/rgba\(.*, 0\)|transparent/.test(look.surface), `the quit message lies on ${look.surface}`);
    const brightness = (css) => {
      const [r, g, b] = css.match(/\d+(\.\d+)?/g).map(Number);
      return 0.299 * r + 0.587 * g + 0.114 * b;
    };
    check(Math.abs(brightness(look.caption) - brightness(look.face)) > 100,
      `the restart button says its caption in ${look.caption} on ${look.face}`);
  } catch (error) {
    await keepEvidence(page, options, 'own-word');
    throw error;
  } finally {
    await context.close();
  }
}

// A level typed with two mistakes on the on-screen keys is on the progress screen after
// the page is reloaded: the history reached IndexedDB with the store.
async function progressAfterReload(browser, url, options) {
  const { context, page } = await newPage(browser, false);
  const app = new App(page, false);
  try {
    await app.open(url);
    await app.chooseCategory('sayilar');
    let dump = await app.openLevel(5);
    const text = '7721881';
    const wrong = { 2: '3', 5: '9' };
    check(dump.text('GameMenu', 'mainText') === text, `sayilar level 5 reads ${dump.text('GameMenu', 'mainText')}`);
    for (let i = 0; i < text.length; ++i) {
      await app.pressOnScreenKey(wrong[i] ?? text[i]);
      if (i + 1 < text.length) await app.wait((d) => d.boxColours().length === i + 2, `character ${i + 1} judged`);
    }
    dump = await app.waitScreen('EndGameMenu');
    const speed = dump.text('EndGameMenu', 'speedText');

    await page.evaluate(() => fqtypeSaved());
    await page.reload();
    await app.waitScreen('MainMenu');
    await app.press((await app.read()).on('MainMenu', 'progressButton'));
    dump = await app.waitScreen('ProgressMenu');
    const totals = ['levelsText', 'keysText', 'bestSpeedText'].map((name) => dump.text('ProgressMenu', name));
    check(JSON.stringify(totals) === JSON.stringify(['1', '7', speed]),
      `after a reload the totals read ${totals}, the results' speed was ${speed}`);
    const points = dump.on('ProgressMenu', 'chartArea').findAll('chartPoint');
    check(points.length === 1, `${points.length} points on the chart after a reload`);
    const confusions = dump.screen('ProgressMenu').findAll('confusionText').map((n) => n.text).sort();
    check(JSON.stringify(confusions) === '["2 yerine 3: 1","8 yerine 9: 1"]', `after a reload the confusions read ${confusions}`);
  } catch (error) {
    await keepEvidence(page, options, 'progress');
    throw error;
  } finally {
    await context.close();
  }
}

// A one-minute exam: a letter typed wrong on the on-screen keys and taken back with ⌫,
// then the passage on the physical keyboard (a Turkish Q keyboard, mapped to F) with one
// word typed wrong, left mid-word when the time is up. The results count the strokes (a
// capital two) and one error at 10 strokes; after a reload the progress screen's exams
// show the test, which reached IndexedDB with the store.
async function examAfterReload(browser, url, options) {
  const { context, page } = await newPage(browser, false);
  const app = new App(page, false);
  try {
    await app.open(url);
    await app.press((await app.read()).on('MainMenu', 'examButton'));
    await app.waitScreen('ExamMenu');
    for (const name of ['examMinutes1', 'examPenalty10', 'examAgeNone']) {
      await app.press((await app.read()).on('ExamMenu', name));
    }
    await app.press((await app.read()).on('ExamMenu', 'examStartButton'));
    let dump = await app.waitScreen('ExamScreen');
    check(dump.text('ExamScreen', 'examClockText') === '1:00', 'the clock before the first key');
    const passage = dump.text('ExamScreen', 'examText');
    await app.pressOnScreenKey('x');
    await app.wait((d) => d.text('ExamScreen', 'examTypedText') === 'x', 'x typed');
    await app.pressOnScreenKey('back');
    await app.wait((d) => d.text('ExamScreen', 'examTypedText') === '', 'x taken back');

    // The first word of three letters or more gets a wrong letter; the test stops mid-word.
    const words = passage.split(' ');
    const wrongWord = words.findIndex((word) => word.length >= 3);
    const at = words.slice(0, wrongWord).join(' ').length + (wrongWord > 0 ? 1 : 0) + 1;
    const other = lower(passage[at]) === 'z' ? 'x' : 'z';
    let count = Math.min(60, passage.length - 2);
    while (passage[count - 1] === ' ' || passage[count] === ' ') count -= 1;
    const typed = passage.slice(0, at) + other + passage.slice(at + 1, count);
    await pressKeys(await context.newCDPSession(page), qKeyPressesForFText(typed));
    await app.wait((d) => d.text('ExamScreen', 'examTypedText').endsWith(typed.slice(-8)), 'the text typed');
    dump = await app.wait((d) => d.shownScreens().join() === 'ExamResults' &&
      d.screen('ExamResults').opacity === 1, 'the results once the minute is up', 75000);
    const gross = [...typed].reduce((sum, c) => sum + (UPPER.includes(c) ? 2 : 1), 0);
    const figures = ['examGrossText', 'examErrorsText', 'examNetText'].map((name) => dump.text('ExamResults', name));
    check(JSON.stringify(figures) === JSON.stringify([String(gross), '1', String(gross - 10)]),
      `results ${figures}, expected ${gross} strokes, 1 error, ${gross - 10} net`);

    await page.evaluate(() => fqtypeSaved());
    await page.reload();
    await app.waitScreen('MainMenu');
    await app.press((await app.read()).on('MainMenu', 'progressButton'));
    dump = await app.waitScreen('ProgressMenu');
    await app.press(dump.on('ProgressMenu', 'examsButton'));
    dump = await app.wait((d) => d.on('ProgressMenu', 'examsPanel'), "the exams' panel");
    const best = dump.text('ProgressMenu', 'examBestText');
    check(best.startsWith(`${gross - 10} net`), `after a reload the best exam reads ${best}`);
  } catch (error) {
    await keepEvidence(page, options, 'exam');
    throw error;
  } finally {
    await context.close();
  }
}

// An own word added and the tab closed at once, or left for another address in the very
// frame that shows the word, is there when the page opens again (the copy to IndexedDB
// started only after a look at what the database held, and a page gone meanwhile lost
// the change).
async function leftAtOnce(browser, url, options) {
  const { context, page } = await newPage(browser, false);
  let tab = page;
  const listed = (words) => (d) => JSON.stringify(d.cells().map(([, word]) => word)) === JSON.stringify(words);
  const leaving = [
    ['kalem', async (app, words) => {
      await app.wait(listed(words), `${words.at(-1)} on the list`);
      await tab.close({ runBeforeUnload: true });
      tab = await context.newPage();
    }],
    ['su', async (app, words) => {
      // A slow computer, on which the page's own work takes long enough to show the fault.
      const cdp = await context.newCDPSession(tab);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 20 });
      await Promise.all([tab.waitForURL('about:blank'), tab.evaluate((cells) => {
        const shown = () => JSON.parse(fqtypeSceneDump()).objects.filter((o) =>
          o.visible && o.path.endsWith('/levelCell/wordText') && o.text).length === cells.length;
        const look = () => {
          if (shown()) location.href = 'about:blank'; else requestAnimationFrame(look);
        };
        look();
      }, words)]);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }],
  ];
  const words = [];
  try {
    for (const [word, leave] of leaving) {
      const app = new App(tab, false);
      await app.open(url);
      await app.chooseCategory('kelimeleriSenBelirle');
      await app.wait(listed(words), `${JSON.stringify(words)} before ${word} is added`);
      await addOwnWord(app, word);
      words.push(word);
      await leave(app, words);
    }
    const app = new App(tab, false);
    await app.open(url);
    await app.chooseCategory('kelimeleriSenBelirle');
    await app.wait(listed(words), `${JSON.stringify(words)} after the tab was left at once`);
  } catch (error) {
    if (!tab.isClosed()) await keepEvidence(tab, options, 'left-at-once');
    throw error;
  } finally {
    await context.close();
  }
}

// On the own-words list: the word typed with the on-screen keys and saved.
async function addOwnWord(app, word) {
  await app.press((await app.read()).on('LevelMenu', 'addWordButton'));
  await app.wait((d) => d.on('LevelMenu', 'wordKeyboardPanel') && d.keys().length > 0, 'the word-entry keyboard');
  for (let i = 0; i < word.length; ++i) {
    await app.pressOnScreenKey(word[i]);
    await app.wait((d) => d.text('LevelMenu', 'wordInput') === word.slice(0, i + 1), `${word.slice(0, i + 1)} in the word field`);
  }
  await app.press((await app.read()).on('LevelMenu', 'saveWordButton'));
}

const noticeShown = (dump) => {
  const toast = dump.get('TopMenu/noticeToast');
  return toast.visible ? toast.find('noticeText').text : '';
};

// Two tabs of the app in one browser: the second shows what the first saves and does not
// write itself, and refuses a change of its words with a notice rather than take one it
// could not keep; once the first closes the second saves, and a third tab finds the
// words of both.
async function twoTabs(browser, url, options) {
  const { context, page } = await newPage(browser, false);
  const first = new App(page, false);
  const pages = [page];
  const openTab = async () => {
    const tab = await context.newPage();
    pages.push(tab);
    const lines = [];
    consoleLines.set(tab, lines);
    tab.on('console', (message) => lines.push(`${message.type()}: ${message.text()}`));
    const app = new App(tab, false);
    await app.open(url);
    return app;
  };
  const listed = (words) => (d) => JSON.stringify(d.cells().map(([, word]) => word)) === JSON.stringify(words);
  try {
    await first.open(url);
    const second = await openTab();
    await second.wait((d) => noticeShown(d).includes('başka bir sekmede'), 'the second tab saying it only reads');
    if (options['second-tab-screenshot']) await second.page.screenshot({ path: options['second-tab-screenshot'] });
    await first.chooseCategory('kelimeleriSenBelirle');
    await second.chooseCategory('kelimeleriSenBelirle');

    await second.press((await second.read()).on('LevelMenu', 'addWordButton'));
    await second.wait((d) => noticeShown(d).includes('Bu sekmede değiştirilemez'), 'the second tab refusing a new word');
    check((await second.read()).screen('LevelMenu').findAll('wordKeyboardPanel').length === 0,
      'the second tab opened word entry while the first writes');

    await addOwnWord(first, 'kalem');
    await first.wait(listed(['kalem']), 'kalem in the first tab');
    await second.wait(listed(['kalem']), 'kalem in the second tab, which followed the first');

    await page.evaluate(() => fqtypeSaved());
    await page.close();
    await second.wait((d) => noticeShown(d).includes('artık'), 'the second tab saying it saves now');
    await addOwnWord(second, 'su');
    await second.wait(listed(['kalem', 'su']), 'su after kalem in the second tab');
    await second.page.evaluate(() => fqtypeSaved());

    const third = await openTab();
    await third.chooseCategory('kelimeleriSenBelirle');
    await third.wait(listed(['kalem', 'su']), 'the words of both tabs in a third');
  } catch (error) {
    await Promise.all(pages.filter((p) => !p.isClosed()).map((p, i) => keepEvidence(p, options, `two-tabs-${i}`)));
    throw error;
  } finally {
    await context.close();
  }
}

const profileNames = (dump) => dump.screen('ProfileMenu').findAll('profileCell').map((cell) => cell.find('profileName').text);
const profileInUse = (dump) => dump.on('MainMenu', 'profileButton').find('label').text;

// Profiles on an upright phone: one added with its name tapped on the letter board, an own
// word in it; after a reload the page starts on the list of both, kept in IndexedDB, and
// each profile has only its own words. A second tab offers the list too, and chooses,
// but adds, renames and deletes nothing.
async function profilesOnAPhone(browser, url, options) {
  const { context, page } = await newPage(browser, true, PHONE_RATIO, { size: UPRIGHT, mobile: true });
  const app = new App(page, true, UPRIGHT);
  const pages = [page];
  const ownWords = async () => (await app.chooseCategory('kelimeleriSenBelirle')).cells().map(([, word]) => word);
  const backToMenu = async (tab) => {
    await tab.press((await tab.read()).on('LevelMenu', 'backButton'));
    return tab.waitScreen('MainMenu');
  };
  try {
    let dump = await app.open(url);
    await app.press(dump.on('MainMenu', 'profileButton'));
    dump = await app.waitScreen('ProfileMenu');
    check(JSON.stringify(profileNames(dump)) === '["Öğrenci 1"]', `the list ${profileNames(dump)}`);
    await app.press(dump.on('ProfileMenu', 'addProfileButton'));
    dump = await app.wait((d) => d.on('ProfileMenu', 'letterBoard'), 'the name entry');
    for (const letter of ['E', 'C', 'E']) {
      const key = dump.screen('ProfileMenu').findAll('letterKey').find((k) => k.find('label').text === letter);
      await app.press(key);
    }
    dump = await app.wait((d) => d.text('ProfileMenu', 'profileNameInput') === 'Ece', 'Ece in the name field');
    await app.press(dump.on('ProfileMenu', 'nameSaveButton'));
    dump = await app.waitScreen('MainMenu');
    check(profileInUse(dump) === 'Ece', `the profile in use is ${profileInUse(dump)}`);
    check(JSON.stringify(await ownWords()) === '[]', 'a new profile has no words');
    await addOwnWord(app, 'su');
    await app.wait((d) => JSON.stringify(d.cells()) === JSON.stringify([['1', 'su']]), 'su in Ece\'s list');
    await backToMenu(app);

    await page.evaluate(() => fqtypeSaved());
    await page.reload();
    dump = await app.waitScreen('ProfileMenu');
    check(JSON.stringify(profileNames(dump)) === '["Öğrenci 1","Ece"]', `after a reload the list ${profileNames(dump)}`);
    await app.press(dump.screen('ProfileMenu').findAll('profileCell')[0]);
    dump = await app.waitScreen('MainMenu');
    check(profileInUse(dump) === 'Öğrenci 1', `the profile chosen is ${profileInUse(dump)}`);
    check(JSON.stringify(await ownWords()) === '[]', 'the first profile sees none of Ece\'s words');
    await backToMenu(app);

    const tab = await context.newPage();
    pages.push(tab);
    const second = new App(tab, true, UPRIGHT);
    dump = await second.open(url, 'ProfileMenu');
    check(dump.screen('ProfileMenu').findAll('addProfileButton').length === 0, 'the second tab offers no new profile');
    check(dump.screen('ProfileMenu').findAll('deleteButton').length === 0, 'the second tab deletes no profile');
    await second.press(dump.screen('ProfileMenu').findAll('profileCell')[1]);
    await second.waitScreen('MainMenu');
    const words = (await second.chooseCategory('kelimeleriSenBelirle')).cells().map(([, word]) => word);
    check(JSON.stringify(words) === '["su"]', `Ece's words in the second tab: ${JSON.stringify(words)}`);
  } catch (error) {
    await Promise.all(pages.filter((p) => !p.isClosed()).map((p, i) => keepEvidence(p, options, `profiles-${i}`)));
    throw error;
  } finally {
    await context.close();
  }
}

// The main menu at device pixel ratios of laptops and phones: the canvas's backing store
// has the page's device pixels, the screenshot scaled down to CSS pixels matches the one
// at ratio 1, and a tap at the centre of a drawn card opens it. A page whose ratio
// changes while it runs (zoomed, moved to another screen) follows it.
const RATIOS = [1, 1.25, 1.5, 2, 3];

// Glyphs hinted at another size differ at their edges in about 1% of the pixels; a
// picture one pixel off differs in about 2%, one drawn into part of the canvas in 10%.
const MATCHING_SHARE = 0.02;

// The share of pixels of two pictures of one size that differ by more than a fuzz.
function differingShare(first, second) {
  const result = spawnSync('compare', ['-metric', 'AE', '-fuzz', '20%', first, second, 'null:'], { encoding: 'utf8' });
  const count = Number.parseFloat(result.stderr);
  check(Number.isFinite(count), `compare ${first} ${second}: ${result.stderr}`);
  return count / (WIDTH * HEIGHT);
}

// A screenshot of the page in device pixels, kept in dir and scaled down to CSS pixels.
async function shotInCssPixels(page, dir, name) {
  const shot = path.join(dir, `${name}.png`);
  const scaled = path.join(dir, `${name}-css.png`);
  await page.screenshot({ path: shot });
  execFileSync('convert', [shot, '-filter', 'box', '-resize', `${WIDTH}x${HEIGHT}!`, scaled]);
  return scaled;
}

async function pixelRatios(browser, url, options) {
  const dir = path.join(options.out, 'pixel-ratios');
  fs.mkdirSync(dir, { recursive: true });
  const pages = await Promise.all(RATIOS.map((ratio) => newPage(browser, true, ratio)));
  try {
    const menus = await Promise.all(pages.map(({ page }) => new App(page, true).open(url)));
    const backing = await Promise.all(pages.map(({ page }) =>
      page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height])));
    const shots = [];
    for (const [i, ratio] of RATIOS.entries()) {
      const expected = [Math.floor(WIDTH * ratio), Math.floor(HEIGHT * ratio)];
      check(JSON.stringify(backing[i]) === JSON.stringify(expected),
        `at ratio ${ratio} the canvas has ${backing[i]} pixels, not ${expected}`);
      check(JSON.stringify(menus[i].get('TopMenu').rect) === JSON.stringify([0, 0, WIDTH, HEIGHT]),
        `at ratio ${ratio} the scene is laid out in ${menus[i].get('TopMenu').rect}, not the page's CSS pixels`);
      shots.push(await shotInCssPixels(pages[i].page, dir, `ratio-${ratio}`));
      // Two cards of the main menu in the device pixels of ratio 2, for the README.
      if (ratio === 2 && options['dense-screenshot']) {
        execFileSync('convert', [path.join(dir, 'ratio-2.png'), '-crop', '1160x420+120+380', '+repage',
          options['dense-screenshot']]);
      }
    }
    for (const [i, ratio] of RATIOS.entries()) {
      const share = differingShare(shots[0], shots[i]);
      check(share < MATCHING_SHARE, `at ratio ${ratio} ${(share * 100).toFixed(2)}% of the picture differs from ratio 1's`);
    }
    await Promise.all(pages.map(async ({ page }, i) => {
      const app = new App(page, true);
      await app.press(menus[i].on('MainMenu', 'orta'));
      const list = await app.waitScreen('LevelMenu');
      check(list.cells().length > 0, `at ratio ${RATIOS[i]} the tapped card opened an empty list`);
    }));

    // The page at ratio 1 goes to ratio 2 while it runs. The emulated change raises no
    // event of its own, so the test sends the resize event that a zoom brings.
    const { page } = pages[0];
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 2, mobile: false });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    await page.waitForFunction(() => document.getElementById('canvas').width === 2 * 1280, null, { timeout: TIMEOUT_MS });
    const app = new App(page, true);
    await app.wait((d) => d.get('TopMenu').rect[2] === WIDTH, 'the scene in CSS pixels after the change');
    const before = await shotInCssPixels(pages[1].page, dir, 'list-ratio-1.25');
    const after = await shotInCssPixels(page, dir, 'list-ratio-1-then-2');
    const share = differingShare(before, after);
    check(share < MATCHING_SHARE, `after a change of ratio ${(share * 100).toFixed(2)}% of the picture differs`);
  } catch (error) {
    await Promise.all(pages.map(({ page }, i) => keepEvidence(page, options, `ratio-${RATIOS[i]}`)));
    throw error;
  } finally {
    await Promise.all(pages.map(({ context }) => context.close()));
  }
}

// --- Phones and laptops ----------------------------------------------------------------

const PHONE_RATIO = 2.6;
const UPRIGHT = { width: 412, height: 915 };
const ON_ITS_SIDE = { width: 915, height: 412 };

// Types text on the on-screen keys, each key once its predecessor is judged, and checks
// the results of a level typed without a mistake.
async function playOnScreenKeys(app, text) {
  const characters = [...text];
  for (const [i, character] of characters.entries()) {
    await app.pressOnScreenKey(character);
    if (i + 1 < characters.length) {
      await app.wait((d) => d.boxColours().length === i + 2, `character ${i + 1} judged`);
    }
  }
  const dump = await app.waitScreen('EndGameMenu');
  const count = String(characters.length);
  check(JSON.stringify(dump.results()) === JSON.stringify([count, count, '%100']),
    `results ${dump.results()} after typing ${JSON.stringify(text)}`);
  return dump;
}

// Every key of the shown keyboard lies inside the page, none over another, and on an
// upright phone each is at least 28x40 CSS pixels.
function checkKeysFit(dump, size, upright) {
  const keys = dump.keys().map((key) => key.rect);
  for (const [i, [x, y, w, h]] of keys.entries()) {
    check(x >= 0 && y >= 0 && x + w <= size.width && y + h <= size.height, `key ${keys[i]} leaves the page`);
    if (upright) check(w >= 28 && h >= 40, `key ${keys[i]} is smaller than 28x40`);
    for (const [j, [x2, y2, w2, h2]] of keys.entries()) {
      if (j > i) check(x + w <= x2 || x2 + w2 <= x || y + h <= y2 || y2 + h2 <= y, `keys ${keys[i]} and ${keys[j]} overlap`);
    }
  }
}

// No text in view is drawn under 12 CSS pixels (a fontSize of 0 is a figure that gives
// way to its legend for want of room, and is not drawn).
function checkTextReadable(dump, where) {
  for (const node of dump.nodes) {
    if (!node.visible || !node.text || node.fontSize === undefined || node.fontSize === 0) continue;
    check(node.fontSize >= 12, `${node.path} "${node.text}" is drawn at ${node.fontSize} px, ${where}`);
  }
}

// Taps twice, presses long, swipes and pinches where nothing can be pressed, each as a
// finger's touch events (the browser acts on those as on a real screen): the page neither
// zooms, scrolls nor selects, no element that would call up the browser's own keyboard
// has the focus, and the app takes no key from it.
async function gesturesLeaveThePageAlone(app, cdp, at) {
  const before = (await app.read()).boxColours().length;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  await app.page.touchscreen.tap(at.x, at.y);
  await app.page.touchscreen.tap(at.x, at.y);
  await touch('touchStart', [[at.x, at.y]]);
  await sleep(700);
  await touch('touchEnd', []);
  await touch('touchStart', [[at.x, at.y]]);
  for (let step = 1; step <= 8; ++step) {
    await touch('touchMove', [[at.x, at.y - step * 20]]);
    await sleep(16);
  }
  await touch('touchEnd', []);
  await touch('touchStart', [[at.x - 10, at.y], [at.x + 10, at.y]]);
  for (let step = 1; step <= 8; ++step) {
    await touch('touchMove', [[at.x - 10 - step * 10, at.y], [at.x + 10 + step * 10, at.y]]);
    await sleep(16);
  }
  await touch('touchEnd', []);
  await sleep(300);
  const page = await app.page.evaluate(() => {
    const focused = document.activeElement;
    return {
      scale: window.visualViewport.scale, scrollX: window.scrollX, scrollY: window.scrollY,
      selected: String(window.getSelection()),
      editing: focused !== null && (focused.isContentEditable || ['INPUT', 'TEXTAREA'].includes(focused.tagName)),
      fields: document.querySelectorAll('input, textarea, [contenteditable]').length,
    };
  });
  check(page.scale === 1 && page.scrollX === 0 && page.scrollY === 0,
    `after the gestures the page is at scale ${page.scale}, scrolled to ${page.scrollX},${page.scrollY}`);
  check(page.selected === '', `the gestures selected ${JSON.stringify(page.selected)}`);
  check(!page.editing && page.fields === 0, 'the page has a text field that would open the browser\'s keyboard');
  const dump = await app.read();
  check(dump.boxColours().length === before, 'a gesture beside the keys typed a key');
}

// Holds "shift" with one finger and taps a key with another: the key shows and is drawn
// pressed while held, every key shows upper case, and the capital is typed; after the
// release a tap types the lower-case letter.
async function twoFingerCapital(app, cdp, capital, small) {
  let dump = await app.read();
  const shift = dump.keySending('shift').centre();
  const shiftPoint = { x: shift.x, y: shift.y, id: 0 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [shiftPoint] });
  dump = await app.wait((d) => d.keys().some((key) => key.children[0].text === capital) &&
    d.keySending('shift').pressed === true, 'the keys in upper case with shift held and shown pressed');
  const letter = dump.keySending(capital).centre();
  const letterPoint = { x: letter.x, y: letter.y, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [shiftPoint, letterPoint] });
  await app.wait((d) => d.keySending(capital).pressed === true && d.boxColours()[0] === 'green',
    `${capital} typed and shown pressed while held`);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [shiftPoint] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await app.wait((d) => d.keys().some((key) => key.children[0].text === small) &&
    d.keys().every((key) => key.pressed === false), 'lower case again after the release');
  await app.pressOnScreenKey(small);
  await app.wait((d) => JSON.stringify(d.boxColours().slice(0, 2)) === '["green","green"]', `${small} typed`);
}

// A phone at ratio 2.6: the page's own pixels, the home row's first level played on the
// on-screen keys by touch to 100%, gestures that leave the page alone; upright also
// shift held with two fingers, on its side also a keyboard attached to the phone.
async function phone(browser, url, options, size) {
  const upright = size.height > size.width;
  const name = upright ? 'phone-upright' : 'phone-side';
  const { context, page } = await newPage(browser, true, PHONE_RATIO, { size, mobile: true });
  const app = new App(page, true, size);
  try {
    let dump = await app.open(url);
    check(JSON.stringify(dump.get('TopMenu').rect) === JSON.stringify([0, 0, size.width, size.height]),
      `the scene is laid out in ${dump.get('TopMenu').rect}, not the page's ${size.width}x${size.height}`);
    checkTextReadable(dump, 'on the main menu');
    const backing = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    const expected = [Math.floor(size.width * PHONE_RATIO), Math.floor(size.height * PHONE_RATIO)];
    check(JSON.stringify(backing) === JSON.stringify(expected), `the canvas has ${backing} pixels, not ${expected}`);
    await app.chooseCategory('orta');
    dump = await app.openLevel(1);
    checkKeysFit(dump, size, upright);
    checkTextReadable(dump, 'on the typing screen');
    if (upright) {
      // The keyboard spans the width but for a margin from the page's edges, and the
      // level text stands large above it.
      const [x, , w] = dump.on('GameMenu', 'mainKeyboardParent').rect;
      check(x >= 2 && Math.abs(x + w / 2 - size.width / 2) <= 1 && w >= size.width * 0.97,
        `the keyboard spans ${x}..${x + w} of ${size.width}`);
      const text = dump.on('GameMenu', 'mainText');
      check(text.fontSize >= 20, `the level text is drawn at ${text.fontSize} px`);
    }
    const cdp = await context.newCDPSession(page);
    await gesturesLeaveThePageAlone(app, cdp, upright ? { x: size.width / 2, y: size.height * 0.45 } : { x: 30, y: size.height * 0.7 });
    checkTextReadable(await playOnScreenKeys(app, ORTA_1), 'on the results');
    if (options.screenshot) await page.screenshot({ path: options.screenshot.replace(/(\.png)?$/, `-${name}.png`) });

    await app.press((await app.read()).on('EndGameMenu', 'repeatButton'));
    await app.waitScreen('GameMenu');
    if (upright) {
      await app.press((await app.read()).on('GameMenu', 'closeButton'));
      await app.waitScreen('LevelMenu');
      await app.press((await app.read()).on('LevelMenu', 'backButton'));
      await app.waitScreen('MainMenu');
      await app.chooseCategory('buyukKucuk');
      await app.openLevel(1);
      await twoFingerCapital(app, cdp, 'A', 'a');
      // The phone turns on its side in the middle of the level: the layout follows at
      // once and the keys still type where they are drawn.
      await page.setViewportSize(ON_ITS_SIDE);
      app.size = ON_ITS_SIDE;
      const turned = await app.wait((d) => JSON.stringify(d.get('TopMenu').rect) === JSON.stringify([0, 0, ON_ITS_SIDE.width, ON_ITS_SIDE.height]),
        'the scene laid out for the phone on its side');
      checkKeysFit(turned, ON_ITS_SIDE, false);
      await app.pressOnScreenKey('a');
      await app.wait((d) => JSON.stringify(d.boxColours().slice(0, 3)) === '["green","green","green"]', 'a typed after the turn');
    } else {
      await typeWithThePhysicalKeyboard(app, context, 1);
    }
  } catch (error) {
    await keepEvidence(page, options, name);
    throw error;
  } finally {
    await context.close();
  }
}

// The fingers on an upright phone: every key cell names its finger, the compact guide
// (the hands and the finger's name, no legend) sits beside the space bar over no key and
// inside the page, its name follows the level, and a wrong key shows in its red box.
async function fingersOnAPhone(browser, url, options) {
  const size = UPRIGHT;
  const { context, page } = await newPage(browser, true, PHONE_RATIO, { size, mobile: true });
  const app = new App(page, true, size);
  try {
    await app.open(url);
    await app.chooseCategory('orta');
    let dump = await app.openLevel(1);
    const fingers = dump.keys().map((key) => key.finger);
    check(fingers.length > 0 && fingers.every((finger) => FINGERS.includes(finger)), `key cells' fingers ${fingers}`);
    check(dump.text('GameMenu', 'fingerName') === 'sağ işaret parmağı', `the first key's finger ${dump.text('GameMenu', 'fingerName')}`);
    check(dump.screen('GameMenu').findAll('fingerLegend').length === 0, 'the legend shows on an upright phone');
    const keys = dump.keys().map((key) => key.rect);
    for (const name of ['hands', 'fingerName']) {
      const [x, y, w, h] = dump.on('GameMenu', name).rect;
      check(x >= 0 && y >= 0 && x + w <= size.width && y + h <= size.height, `${name} leaves the page`);
      for (const [x2, y2, w2, h2] of keys) {
        check(x + w <= x2 || x2 + w2 <= x || y + h <= y2 || y2 + h2 <= y, `${name} lies over the key at ${[x2, y2, w2, h2]}`);
      }
    }
    checkTextReadable(dump, 'with the finger guide');
    await app.pressOnScreenKey('E');
    dump = await app.wait((d) => d.boxColours().length === 2, 'the wrong key judged');
    const typed = dump.screen('GameMenu').findAll('typedLetter');
    check(typed.length === 1 && typed[0].text === 'E', `the red box shows ${typed.map((t) => t.text)}`);
    checkTextReadable(dump, 'with a typed letter');
    await app.pressOnScreenKey('K');
    await app.wait((d) => d.boxColours().length === 3 && d.text('GameMenu', 'fingerName') === 'sağ işaret parmağı',
      'the next key named after a right key');
  } catch (error) {
    await keepEvidence(page, options, 'fingers-phone');
    throw error;
  } finally {
    await context.close();
  }
}

const FINGERS = ['solSerce', 'solYuzuk', 'solOrta', 'solIsaret', 'sagIsaret', 'sagOrta', 'sagYuzuk', 'sagSerce', 'basparmak'];

// Laptop pages at ratios 1.25 and 2, side by side: the home row's first level played on
// the on-screen keys with the mouse to 100%.
async function laptopRatios(browser, url, options) {
  const setups = [{ size: { width: 1366, height: 768 }, ratio: 1.25 }, { size: { width: 1440, height: 900 }, ratio: 2 }];
  const pages = await Promise.all(setups.map(({ size, ratio }) => newPage(browser, false, ratio, { size })));
  try {
    await Promise.all(pages.map(async ({ page }, i) => {
      const app = new App(page, false, setups[i].size);
      await app.open(url);
      await app.chooseCategory('orta');
      await app.openLevel(1);
      await playOnScreenKeys(app, ORTA_1);
    }));
  } catch (error) {
    await Promise.all(pages.map(({ page }, i) => keepEvidence(page, options, `laptop-ratio-${setups[i].ratio}`)));
    throw error;
  } finally {
    await Promise.all(pages.map(({ context }) => context.close()));
  }
}

const consoleLines = new Map();

// A page of its own browser context, so that each scenario starts with empty storage;
// its console is recorded for the evidence of a failure.
// A phone's page is mobile: the browser follows the page's viewport settings there.
async function newPage(browser, touch, deviceScaleFactor = 1,
  { size = { width: WIDTH, height: HEIGHT }, mobile = false } = {}) {
  const context = await browser.newContext({
    viewport: size, deviceScaleFactor, hasTouch: touch, isMobile: mobile,
  });
  const page = await context.newPage();
  const lines = [];
  consoleLines.set(page, lines);
  page.on('console', (message) => lines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return { context, page };
}

async function keepEvidence(page, options, name) {
  fs.mkdirSync(options.out, { recursive: true });
  const shot = path.join(options.out, `${name}.png`);
  const log = path.join(options.out, `${name}-console.txt`);
  await page.screenshot({ path: shot }).catch(() => {});
  fs.writeFileSync(log, (consoleLines.get(page) ?? []).join('\n') + '\n');
  console.error(`  kept ${shot} and ${log}`);
}

// --- Running ---------------------------------------------------------------------------

// The site on a free port of 127.0.0.1 (FQ_PAGE_PORT where given, which the class
// service lets call its API), served as `./fq web` serves it.
async function serve(site) {
  const serveScript = new URL('../../tools/web/serve.py', import.meta.url).pathname;
  const server = spawn('python3', ['-u', serveScript, '--port', process.env.FQ_PAGE_PORT ?? '0', '--bind', '127.0.0.1', '--directory', site],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Failure(`the server did not start: ${output}`)), 10000);
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /port (\d+)/.exec(output);
      if (found) {
        clearTimeout(timer);
        resolve(Number(found[1]));
      }
    });
    server.on('exit', (code) => reject(new Failure(`the server exited with ${code}: ${output}`)));
  });
  server.stderr.resume();
  const stopped = new Promise((resolve) => server.on('exit', resolve));
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill('SIGTERM'), stopped };
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  if (!onPath('emcc')) {
    console.log('skipped: emscripten is not installed, so there is no browser build to test');
    return SKIPPED;
  }
  check(fs.existsSync(path.join(options.site, 'fqtype.wasm')),
    `no browser build in ${options.site}: run ./fq web --build`);
  const chromium = onPath('chromium');
  check(chromium, 'no chromium on PATH: run tests/web/install.sh');
  const require = createRequire(path.resolve(options.modules) + '/');
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch {
    throw new Failure(`no playwright-core in ${options.modules}: run tests/web/install.sh`);
  }

  const server = await serve(options.site);
  // Chromium's sandbox needs user namespaces that root is not given.
  const browser = await playwright.chromium.launch({
    executablePath: chromium,
    headless: true,
    args: process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  const url = `${server.url}?dev&no-ads`;
  let failed = 0;
  try {
    const scenarios = [['typing', 'typing with keys', typingWithKeys],
      ['own-word', 'own word after a reload', ownWordAfterReload],
      ['progress', 'progress after a reload', progressAfterReload],
      ['exam', 'a one-minute exam kept after a reload', examAfterReload],
      ['two-tabs', 'two tabs on one store', twoTabs],
      ['sound', 'the sound on', soundOn],
      ['screen-reader', 'the page for screen readers', screenReader],
      ['profiles', 'profiles on a phone, after a reload and in a second tab', profilesOnAPhone],
      ['left-at-once', 'a tab left right after a change', leftAtOnce],
      ['pixel-ratios', 'every pixel ratio', pixelRatios],
      ['phone-upright', 'an upright phone', (...args) => phone(...args.slice(0, 3), UPRIGHT)],
      ['phone-side', 'a phone on its side', (...args) => phone(...args.slice(0, 3), ON_ITS_SIDE)],
      ['laptop-ratios', 'laptops at ratios 1.25 and 2', laptopRatios],
      ['fingers-phone', 'the fingers on an upright phone', fingersOnAPhone],
      ['audits', 'the accessibility audits', audits],
      ['class-sync', 'levels sent to the class service', classSync],
      // Last, as it stops the server.
      ['offline', 'offline after one visit', offlineReload]];
    const unknown = options.scenario.filter((wanted) => !scenarios.some(([key]) => key === wanted));
    check(unknown.length === 0, `no scenario ${unknown.join(', ')}: expected ${scenarios.map(([key]) => key).join(', ')}`);
    // Without names every scenario runs but class-sync, which needs the class service.
    const chosen = scenarios.filter(([key]) => (options.scenario.length === 0 ? key !== 'class-sync'
      : options.scenario.includes(key)));
    for (const [, name, scenario] of chosen) {
      const started = Date.now();
      try {
        await scenario(browser, url, options, server);
        console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failed += 1;
        console.log(`FAIL  ${name}: ${error instanceof Failure ? error.message : error.stack}`);
      }
    }
  } finally {
    await browser.close();
    server.stop();
  }
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error instanceof Failure ? `fqweb: ${error.message}` : error);
  process.exit(1);
});
