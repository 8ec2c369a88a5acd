#!/usr/bin/env node
// The teacher's dashboard (server/dashboard/) in Debian's headless Chromium driven by
// playwright-core, its files and the service's API both answered by page.route from
// memory (dashboard-fixtures.mjs): signing in, making a class and renewing and closing
// codes, the class table sorted, a level that arrives while the table is open, a
// student's page, the CSV link, a phone's width, and axe-core on every page.
//
//   node tests/web/dashboard.mjs --site server/dashboard --modules DIR [--out DIR]
//                                [--screenshots DIR]
//
// --screenshots keeps the classes, the class table and the student page as
// dashboard-classes.png, dashboard-class.png and dashboard-student.png there (the README's).
//
// Exits 77, which CTest counts as skipped, where chromium is not installed.

import fs from 'node:fs';
import path from 'node:path';
import { runInChromium, onPage, axeFindings, check, commandLine } from './chromium.mjs';
import { fakeService, TEACHER } from './dashboard-fixtures.mjs';

const ORIGIN = 'http://okul.test';
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8' };

function options() {
  const result = { out: 'build/web/dashboard-output', ...commandLine() };
  check(result.site && result.modules, 'usage: dashboard.mjs --site DIR --modules DIR [--out DIR] [--screenshots DIR]');
  return result;
}

// Every request of the page: the dashboard's own files from the folder, /api/ from the
// fake service; nothing leaves the machine.
async function serve(context, site, service) {
  await context.route('**/*', async (route) => {
    const request = route.request();
    const url = new URL(request.url());
    if (url.origin !== ORIGIN) return route.abort();
    if (url.pathname.startsWith('/api/')) {
      const body = request.postData();
      return route.fulfill(service.answer(request.method(), url.pathname, body ? JSON.parse(body) : undefined));
    }
    const file = path.join(site, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file)) return route.fulfill({ status: 404, body: '' });
    return route.fulfill({ status: 200, contentType: TYPES[path.extname(file)] ?? 'application/octet-stream', body: fs.readFileSync(file) });
  });
}

// axe-core's rules on the page as it stands: none may be broken.
async function accessible(page, axePath, where) {
  const violations = await axeFindings(page, axePath);
  check(violations.length === 0, `axe finds on ${where}: ${violations.join('; ')}`);
}

// One of the README's pictures, where they are asked for.
async function picture(page, name) {
  const folder = options().screenshots;
  if (folder) await page.screenshot({ path: path.join(folder, `dashboard-${name}.png`), fullPage: true });
}

const names = (page) => page.locator('#students tbody th').allTextContents();
const cell = (page, student, column) => page.locator(`tr[data-student="${student}"] td[data-column="${column}"]`).textContent();

async function teacherDay(browser, site, axePath) {
  const service = fakeService();
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await serve(context, site, service);
  await onPage(context, options().out, 'dashboard', async (page) => {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // Signed out, the page asks for the teacher's address and password; a wrong one is said.
    await page.goto(`${ORIGIN}/`);
    await page.getByLabel('E-posta').fill(TEACHER.email);
    await page.getByLabel('Parola').fill('yanlış');
    await page.getByRole('button', { name: 'Giriş yap' }).click();
    await page.getByText('E-posta ya da parola yanlış.').waitFor();
    check(await page.locator('#signOut').isHidden(), 'signed out, there is no sign-out button');
    await accessible(page, axePath, 'the sign-in page');
    await page.getByLabel('Parola').fill(TEACHER.password);
    await page.keyboard.press('Enter');
    await page.getByRole('heading', { name: 'Sınıflarım' }).waitFor();
    check(await page.locator('[data-class="7"] .code').textContent() === 'KM4TRW9P', 'the open class shows its code');
    check(await page.locator('[data-class="8"] .code').count() === 0, 'a closed class shows no code');
    await picture(page, 'classes');

    // A new class appears with its code; renewing shows the new code, closing hides it.
    await page.getByLabel('Yeni sınıfın adı').fill('10-C "Klavye" <b>');
    await page.getByRole('button', { name: 'Sınıf oluştur' }).click();
    await page.locator('[data-class="9"] .code').getByText('PQ2WXY7K').waitFor();
    check(service.state.requests.some((r) => r.path === '/api/classes' && r.body?.name === '10-C "Klavye" <b>'), 'the name is sent as typed');
    check(await page.locator('[data-class="9"] h2').textContent() === '10-C "Klavye" <b>', 'the name is shown as text');
    await page.locator('[data-class="7"]').getByRole('button', { name: 'Kodu yenile' }).click();
    await page.locator('[data-class="7"] .code').getByText('R8TX4MKD').waitFor();
    await page.locator('[data-class="7"]').getByRole('button', { name: 'Kodu büyüt' }).click();
    check(await page.locator('dialog .code.huge').textContent() === 'R8TX4MKD', 'the projected code is the current one');
    await accessible(page, axePath, 'the projected code');
    await page.keyboard.press('Escape');
    page.once('dialog', (dialog) => dialog.accept());
    await page.locator('[data-class="9"]').getByRole('button', { name: 'Sınıfı kapat' }).click();
    await page.locator('[data-class="9"].closed').waitFor();
    await accessible(page, axePath, 'the classes page');

    // The class table, by name at first, then by each chosen column; a missing value is last.
    await page.locator('[data-class="7"] h2 a').click();
    await page.locator('#students tbody tr').nth(2).waitFor();
    check(JSON.stringify(await names(page)) === JSON.stringify(['İpek Ağaoğlu', 'Ömer Şahin', 'Zeynep Çelik']),
      `sorted by name in Turkish order: ${await names(page)}`);
    const sortBy = (key) => page.locator(`button[data-sort="${key}"]`).click();
    const order = [
      ['recentNetCpm', 'descending', ['Zeynep Çelik', 'İpek Ağaoğlu', 'Ömer Şahin']],
      ['recentNetCpm', 'ascending', ['Ömer Şahin', 'İpek Ağaoğlu', 'Zeynep Çelik']],
      ['bestExamNet', 'descending', ['Zeynep Çelik', 'İpek Ağaoğlu', 'Ömer Şahin']],
      ['bestExamNet', 'ascending', ['İpek Ağaoğlu', 'Zeynep Çelik', 'Ömer Şahin']],
      ['lastActive', 'descending', ['Zeynep Çelik', 'Ömer Şahin', 'İpek Ağaoğlu']],
    ];
    for (const [key, direction, expected] of order) {
      await sortBy(key);
      const got = await names(page);
      check(JSON.stringify(got) === JSON.stringify(expected), `by ${key} ${direction}: ${got}`);
      check(await page.locator(`th:has(button[data-sort="${key}"])`).getAttribute('aria-sort') === direction, `${key} is marked ${direction}`);
    }
    check(await cell(page, 21, 'timePractised') === '1 sa 13 dk', 'time practised in hours and minutes');
    check(await cell(page, 21, 'accuracy') === '%97', 'accuracy as a Turkish percentage');
    check(await cell(page, 21, 'keys') === '9.120', 'keys with a Turkish thousands separator');
    check(await cell(page, 21, 'bestExamNet') === '41,0 · Baraj geçildi.', 'best exam with its verdict');
    await accessible(page, axePath, 'the class table');

    // A level finished in the app shows within 5 seconds, without a reload.
    service.state.students[7][1] = { ...service.state.students[7][1], levels: 13, lastActive: new Date().toISOString() };
    const started = Date.now();
    await page.locator('tr[data-student="22"] td[data-column="levels"]').getByText('13', { exact: true }).waitFor({ timeout: 5000 });
    check(Date.now() - started <= 5000, 'the new level took over 5 seconds');
    check(await cell(page, 22, 'lastActive') === 'az önce', 'the student is active just now');
    await picture(page, 'class');

    // The CSV link is a download of the class's export.
    const link = page.locator('#export');
    check(await link.getAttribute('href') === '/api/classes/7/export.csv' && await link.getAttribute('download'), 'the CSV link');
    const csv = await page.evaluate(async (href) => (await fetch(href)).text(), await link.getAttribute('href'));
    check(csv.includes('Zeynep Çelik'), 'the CSV holds the class');

    // A student's page.
    await page.getByRole('link', { name: 'Zeynep Çelik' }).click();
    await page.getByRole('heading', { name: 'Zeynep Çelik' }).waitFor();
    check(await page.locator('#daysChart .bar').count() === 3 && await page.locator('#daysChart .dot').count() === 3, 'a bar and a dot a day');
    check(await page.locator('#heatMap [data-key="G"]').getAttribute('class') === 'key high', 'G, the worst key, is red');
    check(await page.locator('#heatMap [data-key="A"]').getAttribute('class') === 'key low', 'A, nearly right, is blue');
    check(await page.locator('#heatMap [data-key="X"]').getAttribute('class') === 'key few', 'X, pressed twice, is not judged');
    check(await page.locator('#heatMap .key').count() === 45, 'the F layout has 44 keys and the space bar');
    const confusions = await page.locator('#confusions li').allTextContents();
    check(JSON.stringify(confusions) === JSON.stringify(['Ğ yerine G: 20', 'I yerine İ: 13']), `confusions: ${confusions}`);
    check((await page.locator('#exams dd').allTextContents()).join(' ') === '480 7 41,0 96 %1,5', 'the exam\'s figures');
    await page.getByText('Yanlış kelimeler (1)').click();
    check(await page.locator('.wrong .typed').textContent() === 'yağmru', 'the wrong word as typed');
    await accessible(page, axePath, 'the student page');
    await picture(page, 'student');

    // On a phone the pages fit the width; the wide table scrolls inside its own box.
    await page.setViewportSize({ width: 360, height: 740 });
    const fits = () => page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
    check(await fits(), 'the student page is wider than a phone');
    await page.getByRole('link', { name: '9-A Klavye' }).click();
    await page.locator('#students').waitFor();
    check(await fits(), 'the class page is wider than a phone');
    await accessible(page, axePath, 'the class table on a phone');

    // A session that ends while the table is open gives way to sign-in, which leads back
    // to the same class; signing out ends it on purpose.
    service.state.signedIn = false;
    await page.getByRole('heading', { name: 'Öğretmen girişi' }).waitFor({ timeout: 5000 });
    await page.getByLabel('E-posta').fill(TEACHER.email);
    await page.getByLabel('Parola').fill(TEACHER.password);
    await page.getByRole('button', { name: 'Giriş yap' }).click();
    await page.getByRole('heading', { name: '9-A Klavye' }).waitFor();
    await page.getByRole('button', { name: 'Çıkış yap' }).click();
    await page.getByRole('heading', { name: 'Öğretmen girişi' }).waitFor();
    check(!service.state.signedIn, 'the service was told of the sign-out');
    check(errors.length === 0, `page errors: ${errors.join('; ')}`);
  });
}

const { site, modules } = options();
runInChromium(modules, "a teacher's day on the dashboard", (browser, axePath) => teacherDay(browser, path.resolve(site), axePath));
