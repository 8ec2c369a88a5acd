// A teacher's service as the dashboard sees it, in memory: one teacher, two classes,
// three students with a history, and the few changes the dashboard makes.

export const TEACHER = { email: 'ayse@okul.example', password: 'doğru parola' };

export function fakeService() {
  const state = {
    signedIn: false,
    requests: [],
    classes: [
      { id: 7, name: '9-A Klavye', code: 'KM4TRW9P', students: 3 },
      { id: 8, name: 'Geçen yıl', code: null, students: 0 },
    ],
    students: {
      7: [
        { id: 21, name: 'Zeynep Çelik', levels: 40, keys: 9120, timePractised: 4380, recentNetCpm: 182, accuracy: 0.97,
          bestExamNet: 41, bestExamVerdict: 'Baraj geçildi.', lastActive: new Date(Date.now() - 90e3).toISOString() },
        { id: 22, name: 'Ömer Şahin', levels: 12, keys: 2510, timePractised: 1505, recentNetCpm: 96, accuracy: 0.91,
          bestExamNet: null, bestExamVerdict: null, lastActive: '2026-12-20T10:00:00Z' },
        { id: 23, name: 'İpek Ağaoğlu', levels: 25, keys: 5003, timePractised: 2700, recentNetCpm: 140, accuracy: 0.95,
          bestExamNet: 28, bestExamVerdict: 'Baraj hızına ulaşılamadı.', lastActive: null },
      ],
    },
    student: {
      name: 'Zeynep Çelik', className: '9-A Klavye',
      days: [
        { day: '2026-12-29', netCpm: 150, accuracy: 0.94 },
        { day: '2026-12-30', netCpm: 166, accuracy: 0.96 },
        { day: '2026-12-31', netCpm: 182, accuracy: 0.97 },
      ],
      keys: [
        { key: 'g', presses: 120, errors: 20 }, { key: 'ğ', presses: 80, errors: 6 },
        { key: 'a', presses: 300, errors: 2 }, { key: ' ', presses: 500, errors: 5 }, { key: 'x', presses: 2, errors: 1 },
      ],
      confusions: [{ expected: 'ı', given: 'i', count: 13 }, { expected: 'ğ', given: 'g', count: 20 }],
      exams: [{
        finishedAt: 1798709400, passageTitle: 'Kar taneleri', minutes: 10, gross: 480, errors: 7, net: 41,
        words: 96, errorShare: 0.015, verdict: 'Baraj geçildi.', wrongWords: [{ typed: 'yağmru', expected: 'yağmur' }],
      }],
    },
  };
  let nextCode = 0;

  const json = (status, body) => ({ status, contentType: 'application/json', body: body === undefined ? '' : JSON.stringify(body) });

  // The answer to one request, as the service would give it.
  function answer(method, path, body) {
    state.requests.push({ method, path, body });
    if (method === 'POST' && path === '/api/teacher/session') {
      const ok = body.email === TEACHER.email && body.password === TEACHER.password;
      state.signedIn = ok;
      return json(ok ? 200 : 401, ok ? {} : { error: 'wrong' });
    }
    if (method === 'DELETE' && path === '/api/teacher/session') {
      state.signedIn = false;
      return json(200, {});
    }
    if (!state.signedIn) return json(401, { error: 'signed out' });
    if (method === 'GET' && path === '/api/classes') return json(200, state.classes);
    if (method === 'POST' && path === '/api/classes') {
      const made = { id: 9, name: body.name, code: 'PQ2WXY7K', students: 0 };
      state.classes.push(made);
      state.students[9] = [];
      return json(200, { id: made.id, code: made.code });
    }
    let found = /^\/api\/classes\/(\d+)\/(code|students|export\.csv)$/.exec(path);
    if (found) {
      const item = state.classes.find((c) => c.id === Number(found[1]));
      if (!item) return json(404, {});
      if (found[2] === 'code') item.code = method === 'DELETE' ? null : ['R8TX4MKD', 'H3NW9CPE'][nextCode++ % 2];
      if (found[2] === 'students') return json(200, state.students[item.id] ?? []);
      if (found[2] === 'export.csv') {
        return { status: 200, contentType: 'text/csv; charset=utf-8', headers: { 'Content-Disposition': 'attachment; filename="sinif.csv"' },
          body: 'name,levels\nZeynep Çelik,40\n' };
      }
      return json(200, { code: item.code });
    }
    found = /^\/api\/students\/(\d+)$/.exec(path);
    if (found && Number(found[1]) === 21) return json(200, state.student);
    return json(404, {});
  }

  return { state, answer };
}
