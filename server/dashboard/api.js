// The service's JSON API on the same origin; the session is the cookie the browser
// keeps. An answer of 401 raises SignedOut, on which the page shows the sign-in form.

export class SignedOut extends Error {}

export class ApiError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

async function call(method, path, body) {
  const init = { method, headers: { Accept: 'application/json' }, credentials: 'same-origin' };
  if (body !== undefined) {
    init.headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  let response;
  try {
    response = await fetch(path, init);
  } catch {
    throw new ApiError(0, 'Sunucuya ulaşılamıyor.');
  }
  if (response.status === 401) throw new SignedOut();
  if (!response.ok) throw new ApiError(response.status, `Sunucu isteği geri çevirdi (${response.status}).`);
  const text = await response.text();
  return text ? JSON.parse(text) : null;
}

export const api = {
  signIn: (email, password) => call('POST', '/api/teacher/session', { email, password }),
  signOut: () => call('DELETE', '/api/teacher/session'),
  // A closed class has no code.
  classes: async () => (await call('GET', '/api/classes')).map((item) => ({ ...item, open: item.code !== null })),
  makeClass: (name) => call('POST', '/api/classes', { name }),
  renewCode: (id) => call('POST', `/api/classes/${encodeURIComponent(id)}/code`),
  closeClass: (id) => call('DELETE', `/api/classes/${encodeURIComponent(id)}/code`),
  students: (classId) => call('GET', `/api/classes/${encodeURIComponent(classId)}/students`),
  student: (id) => call('GET', `/api/students/${encodeURIComponent(id)}`),
  exportUrl: (classId) => `/api/classes/${encodeURIComponent(classId)}/export.csv`,
};
