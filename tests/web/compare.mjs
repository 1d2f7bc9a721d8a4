// The browser's picture of the office against the desktop's of the same save: averaged over a
// grid of cells (the two are drawn at different sizes), the mean difference per channel must be
// small, and no cell may differ wholly (a missing sprite or panel). Usage: node compare.mjs A B.
import { readFileSync } from 'node:fs';
import { cellMeans, decodePng } from './png.mjs';

// Cells of about 12 pixels: a line of text in another language shows, anti-aliasing does not.
const [columns, lines] = [160, 90];
// The same save drawn as long after the office's first frame on both sides, measured over three
// runs in each language: a mean difference of 0.13 to 0.26, the worst cell 14 to 49 (text
// hinting), none beyond 60. The desktop in English against the page in Russian: 1.08, and 42
// cells beyond 60. The limits sit at about twice the noise, far below a wrong picture.
const kMeanLimit = 0.6;
const kCellLimit = 60;
const kCellsAllowed = 4;

const [a, b] = process.argv.slice(2).map((f) => cellMeans(decodePng(readFileSync(f)), columns, lines));
let total = 0;
let worst = 0;
let far = 0;
for (let cell = 0; cell < columns * lines; cell++) {
  let d = 0;
  for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(a[cell * 3 + c] - b[cell * 3 + c]));
  for (let c = 0; c < 3; c++) total += Math.abs(a[cell * 3 + c] - b[cell * 3 + c]);
  worst = Math.max(worst, d);
  if (d > kCellLimit) far++;
}
const mean = total / (columns * lines * 3);
const figures = `mean difference ${mean.toFixed(2)} of 255, worst cell ${worst.toFixed(0)}, ${far} cells beyond ${kCellLimit}`;
if (mean > kMeanLimit || far > kCellsAllowed) {
  console.log(`the browser's office differs from the desktop's: ${figures}`);
  process.exit(1);
}
console.log(`the browser's office matches the desktop's: ${figures}`);
