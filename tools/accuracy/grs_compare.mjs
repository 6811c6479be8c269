// Compares the program's Red Spot transits (site_dump) with the reference's
// (grs.mjs): each reference transit is paired with the program's nearest in
// the same span within an hour (transits are 9 h 56 min apart).
import { readFileSync, writeFileSync } from 'node:fs';

// A table with a header line, tab- or comma-separated.
function readTable(file) {
  const [header, ...rows] = readFileSync(file, 'utf8').trim().split('\n').filter((l) => !l.startsWith('#'));
  const separator = header.includes('\t') ? '\t' : ',';
  const names = header.split(separator);
  return rows.map((r) => Object.fromEntries(r.split(separator).map((v, i) => [names[i], v])));
}

// centralMeridian: grs.mjs's, to compare the program's meridian at its own transits.
export function compare(centralMeridian, dir, programFile, outMd) {
  const spans = readFileSync(`${dir}/grs-spans.txt`, 'utf8').trim().split('\n').map((l) => l.split(' ').map(Number));
  const reference = readTable(`${dir}/grs-reference.tsv`).map((r) => ({ c: Number(r.case), period: r.period, t: Number(r.julian_day_ut) }));
  // The program's rows name their span by the spot's longitude, drift and date.
  const program = readTable(programFile).map((r) => {
    const c = spans.findIndex(([lon, drift, measured]) => Math.abs(lon - Number(r.spot_longitude)) < 1e-6 &&
      Math.abs(drift - Number(r.drift_per_30_days)) < 1e-6 && Math.abs(measured - Number(r.measured_julian_day)) < 1e-6);
    if (c < 0) throw new Error(`grs: a transit of the program's fits no span: ${JSON.stringify(r)}`);
    return { c, t: Number(r.julian_day_ut), meridian: Number(r.central_meridian) };
  });
  const rows = [];
  const notes = [];
  for (const label of ['1900–2100', '1000–2400']) {
    const seconds = [];
    const meridian = [];
    let onlyReference = 0;
    let onlyProgram = 0;
    let count = 0;
    spans.forEach((span, c) => {
      const theirs = reference.filter((r) => r.c === c);
      if (!theirs.length || theirs[0].period !== label) return;
      count++;
      const ours = program.filter((p) => p.c === c);
      const used = new Set();
      for (const r of theirs) {
        let best = -1;
        ours.forEach((p, i) => {
          if (!used.has(i) && Math.abs(p.t - r.t) < 1 / 24 && (best < 0 || Math.abs(p.t - r.t) < Math.abs(ours[best].t - r.t))) best = i;
        });
        if (best < 0) { onlyReference++; notes.push(`span ${c + 1}, JD ${r.t.toFixed(5)}: only in the reference`); continue; }
        used.add(best);
        seconds.push(Math.abs(ours[best].t - r.t) * 86400);
        const d = ours[best].meridian - centralMeridian(ours[best].t);
        meridian.push(Math.abs(((d % 360) + 540) % 360 - 180));
      }
      ours.forEach((p, i) => {
        if (used.has(i)) return;
        // The reference's search stops at the span's ends too; a transit
        // within a minute of them may fall on either side.
        if (p.t - span[3] < 1 / 1440 || span[4] - p.t < 1 / 1440) return;
        onlyProgram++;
        notes.push(`span ${c + 1}, JD ${p.t.toFixed(5)}: only in the program`);
      });
    });
    const max = Math.max(0, ...seconds);
    const rms = Math.sqrt(seconds.reduce((s, v) => s + v * v, 0) / Math.max(1, seconds.length));
    rows.push(`| ${label} | ${count} | ${seconds.length} | ${(max / 60).toFixed(3)} (${max.toFixed(1)} s) | ${(rms / 60).toFixed(3)} (${rms.toFixed(1)} s) | ` +
      `${seconds.filter((s) => s > 12).length} over 0.2 min | ${onlyProgram} / ${onlyReference} | ${Math.max(0, ...meridian).toFixed(4)} |`);
  }
  const list = spans.map(([lon, drift, measured, start, end], c) =>
    `${c + 1}: ${lon}° ${drift >= 0 ? '+' : '−'}${Math.abs(drift)}°/30 d from JD ${measured}, JD ${start}–${end}`).join('; ');
  writeFileSync(outMd,
    `<!-- Written by tools/accuracy/compare; do not edit by hand. -->\n` +
    `| | spans | transits matched | largest difference (min) | RMS (min) | beyond the aim | one side only (program / reference) | central meridian at the program's transits, largest difference (°) |\n` +
    `|---|---|---|---|---|---|---|---|\n${rows.join('\n')}\n\n` +
    `Spans (spot's System II longitude, drift, measured; the span, UT): ${list}.\n` +
    (notes.length ? `\nFound by one side only:\n\n${notes.map((n) => `- ${n}`).join('\n')}\n` : ''));
}
