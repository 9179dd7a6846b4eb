// What the icon extraction scripts share: packing a published icon set with npm, turning one of its
// icons into a recoloured SVG, and the attribution text of a set's licence.
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

// The icons and the package information of an @iconify-json set, packed into a temporary folder
// that is removed again.
function loadSet(pkg) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "vlt-icons-"));
  execFileSync("npm", ["pack", pkg, "--silent"], { cwd: work });
  const tarball = fs.readdirSync(work).find((f) => f.endsWith(".tgz"));
  execFileSync("tar", ["xzf", tarball], { cwd: work });
  const set = JSON.parse(fs.readFileSync(path.join(work, "package", "icons.json"), "utf8"));
  const info = JSON.parse(fs.readFileSync(path.join(work, "package", "info.json"), "utf8"));
  info.version = info.version || JSON.parse(fs.readFileSync(path.join(work, "package", "package.json"), "utf8")).version;
  fs.rmSync(work, { recursive: true, force: true });
  return { set, info };
}

// The named icon's size and body with its current colour replaced.
function iconSvg(set, name, colour) {
  const icon = set.icons[name];
  if (!icon) throw new Error(`no icon ${name}`);
  const width = icon.width || set.width || 24;
  const height = icon.height || set.height || 24;
  const body = icon.body.replace(/currentColor/g, colour);
  return { width, height, body };
}

function writeSvg(file, { width, height, body }) {
  fs.writeFileSync(file, `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="0 0 ${width} ${height}">${body}</svg>\n`);
}

// The set's name, version, author and licence, then what it is used for.
function licence(info, what) {
  return `${info.name} ${info.version} by ${info.author.name} (${info.author.url}),\n` +
    `licensed under the ${info.license.title} licence (${info.license.url}).\n${what}\n`;
}

module.exports = { loadSet, iconSvg, writeSvg, licence };
