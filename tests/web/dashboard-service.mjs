#!/usr/bin/env node
// The teacher's dashboard against the real class service: run by
// tests/server/with_service.py, which starts PostgreSQL and fqtype-server serving
// server/dashboard and adds a teacher. In Chromium the teacher signs in and makes a class;
// a student joins and uploads a level and an exam through the API as the app does; the
// level shows in the class table within 5 seconds; the student's page, the CSV download,
// closing the class, and axe-core on every page.
//
//   FQ_SERVICE_URL=... FQ_TEACHER_EMAIL=... FQ_TEACHER_PASSWORD=...
//   node tests/web/dashboard-service.mjs --modules DIR [--out DIR]
//
// Exits 77, which CTest counts as skipped, where chromium is not installed.

import fs from 'node:fs';
import { runInChromium, onPage, axeFindings, check, commandLine } from './chromium.mjs';

const SERVICE = process.env.FQ_SERVICE_URL;
const EMAIL = process.env.FQ_TEACHER_EMAIL;
const PASSWORD = process.env.FQ_TEACHER_PASSWORD;

function options() {
  const result = { out: 'build/web/dashboard-service-output', ...commandLine() };
  check(result.modules && SERVICE && EMAIL && PASSWORD, 'usage: FQ_SERVICE_URL=... FQ_TEACHER_EMAIL=... '
    + 'FQ_TEACHER_PASSWORD=... dashboard-service.mjs --modules DIR [--out DIR]');
  return result;
}

// A request as the app sends it, with the student's token where there is one.
async function asApp(method, route, body, token) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const response = await fetch(new URL(route, SERVICE), { method, headers, body: JSON.stringify(body) });
  const text = await response.text();
  check(response.ok, `${method} ${route} answered ${response.status}: ${text}`);
  return JSON.parse(text);
}

// A level of 20 keys finished now: A right ten times, Ğ six times of which three typed
// as G, E four times (too few to judge).
function level() {
  const keys = [];
  for (let i = 0; i < 10; ++i) keys.push({ expected: 'a', given: 'a', sincePrevious: i ? 0.25 : 0 });
  for (let i = 0; i < 6; ++i) keys.push({ expected: 'ğ', given: i % 2 ? 'g' : 'ğ', sincePrevious: 0.4 });
  for (let i = 0; i < 4; ++i) keys.push({ expected: 'e', given: 'e', sincePrevious: 0.3 });
  return {
    id: 'device-1:level-1', kind: 'level', finishedAt: Math.floor(Date.now() / 1000), category: 'orta', levelI: 3,
    layout: 'F', physical: true, seconds: 6.5, right: 17, total: 20, keys,
  };
}

const exam = () => ({
  id: 'device-1:exam-1', kind: 'exam', finishedAt: Math.floor(Date.now() / 1000), passageTitle: 'Kar taneleri',
  minutes: 3, penalty: 10, gross: 40, errors: 3, net: 31.5, words: 120, errorShare: 0.025, verdict: 'Baraj geçildi.',
  wrongWords: [{ typed: 'yağmru', expected: 'yağmur' }],
});

async function teacherDay(browser, axePath) {
  // CSP lets in only the service's own scripts; the test's axe-core is let in beside them.
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, bypassCSP: true, acceptDownloads: true });
  await onPage(context, options().out, 'dashboard-service', async (page) => {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const accessible = async (where) => {
    const found = await axeFindings(page, axePath);
    check(found.length === 0, `axe finds on ${where}: ${found.join('; ')}`);
  };
  const cell = (column) => page.locator(`#students tbody tr[data-student] td[data-column="${column}"]`);
    await page.goto(SERVICE);
    await page.getByLabel('E-posta').fill(EMAIL);
    await page.getByLabel('Parola').fill(PASSWORD);
    await page.getByRole('button', { name: 'Giriş yap' }).click();
    await page.getByRole('heading', { name: 'Sınıflarım' }).waitFor();
    await accessible('the classes page');

    await page.getByLabel('Yeni sınıfın adı').fill('9-A Klavye');
    await page.getByRole('button', { name: 'Sınıf oluştur' }).click();
    const card = page.locator('.class-card', { hasText: '9-A Klavye' });
    await card.locator('.code').waitFor();
    const code = await card.locator('.code').textContent();
    check(/^[A-HJKMNP-Z2-9]{8}$/.test(code), `the join code ${code}`);

    // An empty class shows its empty table.
    await card.getByRole('link', { name: '9-A Klavye' }).click();
    await page.getByText('Bu sınıfa henüz öğrenci katılmadı.').waitFor();

    // A student joins (the table shows the row), then a level and an exam arrive.
    const joined = await asApp('POST', '/api/join', { code: code.toLowerCase(), name: 'Zeynep Çelik' });
    check(joined.className === '9-A Klavye', 'the join answers the class name');
    await page.getByRole('link', { name: 'Zeynep Çelik' }).waitFor({ timeout: 5000 });
    const sent = Date.now();
    const uploaded = await asApp('POST', '/api/results', { results: [level(), exam()] }, joined.token);
    check(uploaded.accepted.length === 2, 'both results accepted');
    await cell('levels').getByText('1', { exact: true }).waitFor({ timeout: 5000 });
    check(Date.now() - sent <= 5000, 'the level took over 5 seconds to show');
    check(await cell('keys').textContent() === '20', 'the level\'s keys');
    check(await cell('accuracy').textContent() === '%85', 'accuracy of 17 right in 20');
    check(await cell('bestExamNet').textContent() === '31,5 · Baraj geçildi.', 'the best exam with its verdict');
    check(await cell('lastActive').textContent() === 'az önce', 'active just now');
    await accessible('the class table');

    // The CSV is a download with the class in it, readable as UTF-8.
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#export').click()]);
    const csv = fs.readFileSync(await download.path(), 'utf8');
    check(download.suggestedFilename().endsWith('.csv'), `the file's name ${download.suggestedFilename()}`);
    check(csv.split(/\r?\n/)[1]?.startsWith('Zeynep Çelik,1,20,'), `the CSV's row: ${csv}`);

    // The student's page.
    await page.getByRole('link', { name: 'Zeynep Çelik' }).click();
    await page.getByRole('heading', { name: 'Zeynep Çelik', level: 1 }).waitFor();
    check(await page.locator('#daysChart .bar').count() === 1 && await page.locator('#daysChart .dot').count() === 1, 'a bar and a dot for today');
    const key = (name) => page.locator(`#heatMap [data-key="${name}"]`).getAttribute('class');
    check(await key('Ğ') === 'key high', 'Ğ, half wrong, is red');
    check(await key('A') === 'key low', 'A, all right, is blue');
    check(await key('E') === 'key few', 'E, pressed four times, is not judged');
    const confusions = await page.locator('#confusions li').allTextContents();
    check(JSON.stringify(confusions) === JSON.stringify(['Ğ yerine G: 3']), `confusions: ${confusions}`);
    check(await page.locator('.exam .verdict').textContent() === 'Baraj geçildi.', 'the exam\'s verdict');
    check((await page.locator('#exams dd').allTextContents()).join(' ') === '40 3 31,5 120 %2,5', 'the exam\'s figures');
    const when = await page.locator('.exam .muted').first().textContent();
    const today = new Date();
    const day = [today.getDate(), today.getMonth() + 1].map((n) => String(n).padStart(2, '0')).join('.');
    check(when.startsWith(`${day}.${today.getFullYear()} `), `the exam's date: ${when}`);
    await page.getByText('Yanlış kelimeler (1)').click();
    check(await page.locator('.wrong .typed').textContent() === 'yağmru', 'the wrong word as typed');
    await accessible('the student page');

    // Closing the class stops joining.
    await page.getByRole('link', { name: 'Sınıflarım' }).click();
    page.once('dialog', (dialog) => dialog.accept());
    await card.getByRole('button', { name: 'Sınıfı kapat' }).click();
    await page.locator('.class-card.closed', { hasText: '9-A Klavye' }).waitFor();
    const refused = await fetch(new URL('/api/join', SERVICE), { method: 'POST', body: JSON.stringify({ code, name: 'Ali' }) });
    check(refused.status === 404, `a closed class's code answered ${refused.status}`);
    check(errors.length === 0, `page errors: ${errors.join('; ')}`);
  });
}

const { modules } = options();
runInChromium(modules, "a teacher's day on the real service", (browser, axePath) => teacherDay(browser, axePath));
