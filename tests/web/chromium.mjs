// Debian's Chromium, headless, driven by playwright-core from the test's node modules,
// with the path of axe-core's script beside it; null where Chromium is not installed.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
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
