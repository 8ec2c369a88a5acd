// Figures as Turkish readers write them: 3.678, %97, 37 dk 28 sn, 01.01.2027.

const whole = new Intl.NumberFormat('tr-TR', { maximumFractionDigits: 0 });

export function number(value) {
  return value === null || value === undefined ? '–' : whole.format(value);
}

const tenth = new Intl.NumberFormat('tr-TR', { maximumFractionDigits: 1 });

// An exam's net speed, with its tenth as the result sheet gives it: 31,5.
const oneTenth = new Intl.NumberFormat('tr-TR', { minimumFractionDigits: 1, maximumFractionDigits: 1 });

export function net(value) {
  return value === null || value === undefined ? '–' : oneTenth.format(value);
}

export function percent(share, { tenths = false } = {}) {
  if (share === null || share === undefined) return '–';
  return `%${(tenths ? tenth : whole).format(share * 100)}`;
}

export function duration(seconds) {
  if (seconds === null || seconds === undefined) return '–';
  const total = Math.round(seconds);
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  if (hours > 0) return `${hours} sa ${minutes} dk`;
  if (minutes > 0) return `${minutes} dk ${total % 60} sn`;
  return `${total} sn`;
}

const two = (n) => String(n).padStart(2, '0');

export function date(iso) {
  const d = new Date(iso);
  return Number.isNaN(d.getTime()) ? '–' : `${two(d.getDate())}.${two(d.getMonth() + 1)}.${d.getFullYear()}`;
}

export function dateTime(iso) {
  const d = new Date(iso);
  return Number.isNaN(d.getTime()) ? '–' : `${date(iso)} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

// How long ago, for the recent past; older moments as a date.
export function ago(iso, now = Date.now()) {
  if (!iso) return 'hiç';
  const then = new Date(iso).getTime();
  if (Number.isNaN(then)) return '–';
  const seconds = Math.max(0, Math.round((now - then) / 1000));
  if (seconds < 60) return 'az önce';
  if (seconds < 3600) return `${Math.floor(seconds / 60)} dk önce`;
  if (seconds < 86400) return `${Math.floor(seconds / 3600)} sa önce`;
  return date(iso);
}

// A key as it is named on screen: the space bar by name, letters in Turkish capitals.
export function keyName(key) {
  if (key === ' ' || key === 'space') return 'boşluk';
  return key.toLocaleUpperCase('tr-TR');
}
