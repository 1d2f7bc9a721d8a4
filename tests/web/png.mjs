// Reads an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium and the game write) into rows of
// pixels, so the web tests need no image package.
import { inflateSync } from 'node:zlib';

export function decodePng(png) {
  if (png.toString('latin1', 1, 4) !== 'PNG') throw new Error('not a PNG');
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const [depth, type, interlace] = [png[24], png[25], png[28]];
  if (depth !== 8 || (type !== 2 && type !== 6) || interlace !== 0)
    throw new Error(`a PNG of depth ${depth}, type ${type}, interlace ${interlace} is not read here`);
  const channels = type === 6 ? 4 : 3;
  const parts = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') parts.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + x] = (line[x] + predicted) & 255;
    }
  }
  return { width, height, channels, rows };
}

// The picture averaged over a grid of cells, as RGB triples: two pictures of one scene drawn at
// different sizes become comparable.
export function cellMeans(picture, columns, lines) {
  const { width, height, channels, rows } = picture;
  const means = new Float64Array(columns * lines * 3);
  for (let cy = 0; cy < lines; cy++) {
    for (let cx = 0; cx < columns; cx++) {
      const [x0, x1] = [Math.floor((cx * width) / columns), Math.floor(((cx + 1) * width) / columns)];
      const [y0, y1] = [Math.floor((cy * height) / lines), Math.floor(((cy + 1) * height) / lines)];
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; y++) {
        for (let x = x0; x < x1; x++) {
          const i = (y * width + x) * channels;
          sum[0] += rows[i];
          sum[1] += rows[i + 1];
          sum[2] += rows[i + 2];
        }
      }
      const n = (x1 - x0) * (y1 - y0);
      for (let c = 0; c < 3; c++) means[(cy * columns + cx) * 3 + c] = sum[c] / n;
    }
  }
  return means;
}
