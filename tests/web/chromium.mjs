// Debian's Chromium, headless, driven by playwright-core from the test's node modules,
// with the path of axe-core's script beside it; null where Chromium is not installed.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

export async function launchChromium(modules) {
  let chromium = '';
  try {
    chromium = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return null;
  }
  const require = createRequire(path.resolve(modules) + '/');
  let playwright;
  let axePath;
  try {
    playwright = require('playwright-core');
    axePath = require.resolve('axe-core/axe.min.js');
  } catch {
    throw new Error(`no playwright-core or axe-core in ${modules}: run tests/web/install.sh`);
  }
  const browser = await playwright.chromium.launch({
    executablePath: chromium, headless: true, args: process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  return { browser, axePath };
}

// axe-core's rules on the page as it stands: the broken ones, each with its elements.
export async function axeFindings(page, axePath) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: axePath });
  return page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

// A failed check, said by its message alone.
export class Failure extends Error {
  name = 'Failure';
}

export function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// The command line's --name value pairs as an object.
export function commandLine() {
  const result = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) result[argv[i].replace(/^--/, '')] = argv[i + 1];
  return result;
}

// Runs work on a new page of context; where it fails, the page is kept as out/name.png.
// The context is closed either way.
export async function onPage(context, out, name, work) {
  const page = await context.newPage();
  try {
    await work(page);
  } catch (error) {
    fs.mkdirSync(out, { recursive: true });
    await page.screenshot({ path: path.join(out, `${name}.png`), fullPage: true }).catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
}

// Runs scenario(browser, axePath) in Chromium and exits: 0 when it passes (saying so, as
// title, with its time), 77 where Chromium is missing, 1 when it fails.
export function runInChromium(modules, title, scenario) {
  const run = async () => {
    const launched = await launchChromium(modules);
    if (!launched) {
      console.log('skipped: chromium is not installed (tests/web/install.sh installs it)');
      return 77;
    }
    try {
      const started = Date.now();
      await scenario(launched.browser, launched.axePath);
      console.log(`ok    ${title} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      return 0;
    } finally {
      await launched.browser.close();
    }
  };
  run().then((code) => process.exit(code), (error) => {
    console.error(error instanceof Failure ? `FAIL  ${error.message}` : error);
    process.exit(1);
  });
}
