// The reference's moon events and their comparison with the program's.
//
// Each event is defined for the centre of the moon or of its shadow, with
// Jupiter an oblate spheroid (71 492 km by 66 854 km about its IAU pole), every
// view taken with light time (reference.mjs):
//   transit      the moon, in front, crosses the edge of the disc's sunlit
//                part seen from the Earth: the limb on the sunward side, the
//                terminator on the other (over the night side a moon is seen
//                against darkness);
//   occultation  the moon, behind, crosses the limb;
//   shadow       the shadow's centre is on the cloud tops and on the half the
//                Earth sees: begins at the later, ends at the earlier of the two;
//   eclipse      the moon is inside Jupiter's geometric shadow, centrally
//                projected from the Sun.
// An eclipse event is hidden when the moon is occulted at its moment, an
// occultation event when the moon is eclipsed.
//
// The search samples every minute, finds each change of state by bisection to
// a tenth of a second, and looks into every sampled near-approach to the limb
// (a minimum of the distance from the disc's centre) for a graze shorter than
// a minute.
//
// Usage: node events.mjs reference MONTHS OUT_TSV
//        node events.mjs compare MONTHS REFERENCE_TSV PROGRAM_TSV OUT_TSV OUT_MD
// MONTHS has one "YEAR MONTH" a line; months are Universal Time.
import { readFileSync, writeFileSync } from 'node:fs';
import { viewAt, moonStates } from './reference.mjs';
import { julianDayOf } from './instants.mjs';

const kMinute = 1 / 1440;
const kSecond = 1 / 86400;
const kKinds = ['Transit', 'Shadow', 'Occultation', 'Eclipse'];
const kMoonNames = ['I', 'II', 'III', 'IV'];

// Per moon, per kind: whether the event is under way, and the distance that
// decides it.
const states = (view) => [0, 1, 2, 3].map((moon) => moonStates(view, moon));

const stateAt = (t, moon, kind) => states(viewAt(t))[moon][kind];

// The moment in (t0, t1) where the state changes from its value at t0.
function bisect(t0, t1, moon, kind) {
  const on0 = stateAt(t0, moon, kind).on;
  while (t1 - t0 > 0.1 * kSecond) {
    const mid = (t0 + t1) / 2;
    if (stateAt(mid, moon, kind).on === on0) t0 = mid;
    else t1 = mid;
  }
  return (t0 + t1) / 2;
}

// Golden-section search for the smallest distance from the centre in [a, b].
function closestApproach(a, b, moon, kind) {
  const g = (Math.sqrt(5) - 1) / 2;
  let c = b - g * (b - a);
  let d = a + g * (b - a);
  let fc = stateAt(c, moon, kind).rho;
  let fd = stateAt(d, moon, kind).rho;
  while (b - a > 0.5 * kSecond) {
    if (fc < fd) {
      b = d; d = c; fd = fc; c = b - g * (b - a); fc = stateAt(c, moon, kind).rho;
    } else {
      a = c; c = d; fc = fd; d = a + g * (b - a); fd = stateAt(d, moon, kind).rho;
    }
  }
  return (a + b) / 2;
}

function findEvents(start, end) {
  const times = [];
  for (let t = start - 10 * kMinute; t <= end + 10 * kMinute; t += kMinute) times.push(t);
  const sampled = times.map((t) => states(viewAt(t)));
  const events = [];
  for (let moon = 0; moon < 4; moon++) {
    for (const kind of kKinds) {
      const s = sampled.map((all) => all[moon][kind]);
      for (let i = 0; i + 1 < s.length; i++) {
        if (s[i].on !== s[i + 1].on) {
          events.push({ t: bisect(times[i], times[i + 1], moon, kind), moon, kind, start: !s[i].on });
        }
        // A graze between samples: near the limb, nearest here, off both sides.
        if (i > 0 && !s[i - 1].on && !s[i].on && !s[i + 1].on && s[i].rho < 1.05 &&
            s[i].rho <= s[i - 1].rho && s[i].rho <= s[i + 1].rho) {
          const tMin = closestApproach(times[i - 1], times[i + 1], moon, kind);
          if (stateAt(tMin, moon, kind).on) {
            events.push({ t: bisect(times[i - 1], tMin, moon, kind), moon, kind, start: true, graze: true });
            events.push({ t: bisect(tMin, times[i + 1], moon, kind), moon, kind, start: false, graze: true });
          }
        }
      }
    }
  }
  for (const e of events) {
    const now = states(viewAt(e.t))[e.moon];
    e.hiddenBy = 'Nothing';
    if (e.kind === 'Eclipse' && now.Occultation.on) e.hiddenBy = 'Occultation';
    if (e.kind === 'Occultation' && now.Eclipse.on) e.hiddenBy = 'Eclipse';
  }
  return events.sort((a, b) => a.t - b.t);
}

const readMonths = (file) =>
  readFileSync(file, 'utf8').trim().split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.trim().split(/\s+/).map(Number));

function monthRange([year, month]) {
  const next = month === 12 ? [year + 1, 1] : [year, month + 1];
  return [julianDayOf(year, month, 1), julianDayOf(next[0], next[1], 1)];
}

const kHeader = 'year\tmonth\tjulian_day_ut\tmoon\tkind\thidden_by';

function writeReference(monthsFile, outFile) {
  const lines = [`${kHeader}\tgraze`];
  for (const ym of readMonths(monthsFile)) {
    const [start, end] = monthRange(ym);
    for (const e of findEvents(start, end)) {
      const kind = e.kind + (e.start ? 'Start' : 'End');
      lines.push([ym[0], ym[1], e.t.toFixed(6), e.moon + 1, kind, e.hiddenBy, e.graze ? 'yes' : ''].join('\t'));
    }
    process.stderr.write(`reference events for ${ym[0]}-${ym[1]}\n`);
  }
  writeFileSync(outFile, lines.join('\n') + '\n');
}

function readEvents(file) {
  const [, ...rows] = readFileSync(file, 'utf8').trim().split('\n');
  return rows.map((r) => {
    const f = r.split('\t');
    return { year: +f[0], month: +f[1], t: +f[2], moon: +f[3], kind: f[4], hiddenBy: f[5], graze: f[6] === 'yes' };
  });
}

// Months tagged "edge" in MONTHS are those where Callisto's passages only just
// reach the disc or the shadow, at the start or end of its season of events:
// there a few km across the line of sight move its events by many seconds, so
// they are counted apart from the ordinary months.
const periods = [
  ['1000–1900', 1000, 1900, 3, false],
  ['1900–2100', 1900, 2100, 1, false],
  ['1900–2100, Callisto at the edge of its season', 1900, 2100, 1, true],
  ['2100–2400', 2100, 2401, 3, false],
];

const edgeMonths = (file) => new Set(readFileSync(file, 'utf8').trim().split('\n')
  .filter((l) => l && !l.startsWith('#')).map((l) => l.trim().split(/\s+/))
  .filter((f) => f[2] === 'edge').map((f) => `${Number(f[0])}-${Number(f[1])}`));

function compare(monthsFile, referenceFile, programFile, outTsv, outMd) {
  const reference = readEvents(referenceFile);
  const program = readEvents(programFile);
  const pairs = [];
  const onlyProgram = [];
  const onlyReference = [];
  for (const ym of readMonths(monthsFile)) {
    const [start, end] = monthRange(ym);
    const inMonth = (e) => e.year === ym[0] && e.month === ym[1];
    const ours = program.filter(inMonth);
    const theirs = reference.filter(inMonth);
    // Nearest first, for the same moon and kind, within half an hour.
    const candidates = [];
    ours.forEach((o, i) => theirs.forEach((r, j) => {
      const dt = Math.abs(o.t - r.t);
      if (o.moon === r.moon && o.kind === r.kind && dt < 30 * kMinute) candidates.push({ i, j, dt });
    }));
    candidates.sort((a, b) => a.dt - b.dt);
    const usedOurs = new Set();
    const usedTheirs = new Set();
    for (const c of candidates) {
      if (usedOurs.has(c.i) || usedTheirs.has(c.j)) continue;
      usedOurs.add(c.i);
      usedTheirs.add(c.j);
      pairs.push({ ym, program: ours[c.i], reference: theirs[c.j] });
    }
    ours.forEach((o, i) => usedOurs.has(i) || onlyProgram.push({ ym, e: o }));
    // The reference looks ten minutes past each end of the month.
    theirs.forEach((r, j) => usedTheirs.has(j) || (r.t >= start && r.t < end && onlyReference.push({ ym, e: r })));
  }
  pairs.sort((a, b) => a.program.t - b.program.t);

  const tsv = ['year\tmonth\tmoon\tkind\tprogram_jd_ut\treference_jd_ut\tprogram_less_reference_s\tprogram_hidden_by\treference_hidden_by'];
  for (const p of pairs) {
    tsv.push([p.ym[0], p.ym[1], p.program.moon, p.program.kind, p.program.t.toFixed(6), p.reference.t.toFixed(6),
      ((p.program.t - p.reference.t) * 86400).toFixed(1), p.program.hiddenBy, p.reference.hiddenBy].join('\t'));
  }
  for (const u of onlyProgram) tsv.push([u.ym[0], u.ym[1], u.e.moon, u.e.kind, u.e.t.toFixed(6), '', '', u.e.hiddenBy, ''].join('\t'));
  for (const u of onlyReference) tsv.push([u.ym[0], u.ym[1], u.e.moon, u.e.kind, '', u.e.t.toFixed(6), '', '', u.e.hiddenBy].join('\t'));
  writeFileSync(outTsv, tsv.join('\n') + '\n');

  const edges = edgeMonths(monthsFile);
  const isEdge = (ym) => edges.has(`${ym[0]}-${ym[1]}`);
  const inPeriod = (p) => (x) => x.ym[0] >= p[1] && x.ym[0] < p[2] && isEdge(x.ym) === p[4];
  const describe = (x, side) => `${x.ym[0]}-${String(x.ym[1]).padStart(2, '0')} ${kMoonNames[x.e.moon - 1]} ${x.e.kind} ` +
    `at JD ${x.e.t.toFixed(4)}${x.e.graze ? ' (graze)' : ''}, only ${side}`;
  const rows = [];
  const notes = [];
  for (const p of periods) {
    const mine = pairs.filter(inPeriod(p));
    const seconds = mine.map((x) => Math.abs(x.program.t - x.reference.t) * 86400);
    const max = Math.max(0, ...seconds);
    const rms = Math.sqrt(seconds.reduce((s, v) => s + v * v, 0) / Math.max(1, seconds.length));
    const months = readMonths(monthsFile).filter((ym) => inPeriod(p)({ ym })).length;
    const over = seconds.filter((s) => s > p[3] * 60).length;
    const marks = mine.filter((x) => x.program.hiddenBy !== x.reference.hiddenBy);
    const op = onlyProgram.filter(inPeriod(p));
    const or = onlyReference.filter(inPeriod(p));
    rows.push(`| ${p[0]} | ${months} | ${mine.length} | ${(max / 60).toFixed(2)} | ${(rms / 60).toFixed(2)} | ` +
      `${over} over ${p[3]} min | ${op.length} / ${or.length} | ${marks.length} |`);
    for (const x of mine) {
      const dt = (x.program.t - x.reference.t) * 86400;
      if (Math.abs(dt) > p[3] * 60) {
        notes.push(`${x.ym[0]}-${String(x.ym[1]).padStart(2, '0')} ${kMoonNames[x.program.moon - 1]} ` +
          `${x.program.kind} at JD ${x.reference.t.toFixed(4)}: the program ${Math.abs(dt).toFixed(0)} s ` +
          `${dt < 0 ? 'earlier' : 'later'}`);
      }
    }
    for (const x of op) notes.push(describe(x, 'in the program'));
    for (const x of or) notes.push(describe(x, 'in the reference'));
    for (const x of marks) {
      notes.push(`${x.ym[0]}-${String(x.ym[1]).padStart(2, '0')} ${kMoonNames[x.program.moon - 1]} ${x.program.kind} ` +
        `hidden by ${x.program.hiddenBy} in the program, by ${x.reference.hiddenBy} in the reference`);
    }
  }
  const byMoon = kMoonNames.map((name, i) => {
    const cells = periods.map((p) => {
      const seconds = pairs.filter(inPeriod(p)).filter((x) => x.program.moon === i + 1)
        .map((x) => Math.abs(x.program.t - x.reference.t) * 86400);
      if (!seconds.length) return '–';
      const rms = Math.sqrt(seconds.reduce((s, v) => s + v * v, 0) / seconds.length);
      return `${(Math.max(...seconds) / 60).toFixed(2)} (${(rms / 60).toFixed(2)})`;
    });
    return `| ${name} | ${cells.join(' | ')} |`;
  });
  const monthList = readMonths(monthsFile).map(([y, m]) => `${y}-${String(m).padStart(2, '0')}`).join(', ');
  writeFileSync(
    outMd,
    `<!-- Written by tools/accuracy/compare; do not edit by hand. -->\n` +
      `| | months | events matched | largest difference (min) | RMS (min) | beyond the aim | found by one side only (program / reference) | visibility differs |\n` +
      `|---|---|---|---|---|---|---|---|\n${rows.join('\n')}\n\n` +
      `By moon, largest difference (RMS in brackets), minutes:\n\n` +
      `| | ${periods.map((p) => p[0]).join(' | ')} |\n|---|${periods.map(() => '---').join('|')}|\n` +
      `${byMoon.join('\n')}\n\n` +
      `Months (Universal Time): ${monthList}.\n` +
      (notes.length ? `\nBeyond the aim, found by one side only, or marked differently:\n\n${notes.map((n) => `- ${n}`).join('\n')}\n` : ''),
  );
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'reference') writeReference(...args);
else if (mode === 'compare') compare(...args);
else {
  process.stderr.write('usage: node events.mjs reference MONTHS OUT_TSV | compare MONTHS REFERENCE PROGRAM OUT_TSV OUT_MD\n');
  process.exit(2);
}
