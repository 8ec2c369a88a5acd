// Accessibility audits of the page: axe-core run inside the page as it stands, and
// Lighthouse's accessibility category on a Chromium of its own, for the desktop and for a
// phone. Both are npm packages that tests/web/install.sh pins and installs.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

// The rules axe breaks, each with the elements it names, or [] when it finds none.
export async function axeViolations(page, modules) {
  const loaded = await page.evaluate(() => typeof window.axe === 'object');
  if (!loaded) await page.addScriptTag({ path: path.join(modules, 'axe-core', 'axe.min.js') });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return violations.map((rule) => `${rule.id} (${rule.nodes.map((node) => node.target.join(' ')).join(', ')})`);
}

async function freePort() {
  const net = await import('node:net');
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// Lighthouse's accessibility score (0 to 1) of url and the audits that lost points, on
// the desktop or on a phone (Lighthouse's own emulation of each).
export async function lighthouseAccessibility(chromium, modules, url, formFactor) {
  const { default: lighthouse } = await import(pathToFileURL(path.join(modules, 'lighthouse', 'core', 'index.js')));
  const config = formFactor === 'desktop'
    ? (await import(pathToFileURL(path.join(modules, 'lighthouse', 'core', 'config', 'desktop-config.js')))).default
    : undefined;
  const port = await freePort();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fq-lighthouse-'));
  const args = ['--headless=new', `--remote-debugging-port=${port}`, `--user-data-dir=${profile}`,
    '--no-first-run', '--disable-gpu', 'about:blank'];
  if (process.getuid() === 0) args.unshift('--no-sandbox');
  const browser = spawn(chromium, args, { stdio: 'ignore' });
  try {
    for (let tries = 0; ; ++tries) {
      try {
        await fetch(`http://127.0.0.1:${port}/json/version`);
        break;
      } catch (error) {
        if (tries > 100) throw error;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    const result = await lighthouse(url, { port, logLevel: 'error', onlyCategories: ['accessibility'] }, config);
    const lost = Object.values(result.lhr.audits)
      .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode === 'binary')
      .map((audit) => audit.id);
    return { score: result.lhr.categories.accessibility.score, lost };
  } finally {
    browser.kill('SIGTERM');
    await new Promise((resolve) => browser.on('exit', resolve));
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
