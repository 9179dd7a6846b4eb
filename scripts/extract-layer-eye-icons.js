#!/usr/bin/env node
// Extracts the eye images of the layers tree and the images of the layers window's Copy, Paste
// and Delete buttons from the Tabler icon set (@iconify-json/tabler, MIT) into
// resources/Dialog Buttons/{Blue,Orange}/{EyeLayer,NoeyeLayer,CopyLayer,PasteLayer,DeleteItem}.svg,
// one colour per colour temperature, with the set's licence beside them. Run from the repository root:
//   node scripts/extract-layer-eye-icons.js
// It packs the icon set with npm into a temporary folder; building never needs it.
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const work = fs.mkdtempSync(path.join(os.tmpdir(), "vlt-icons-"));
execFileSync("npm", ["pack", "@iconify-json/tabler", "--silent"], { cwd: work });
const tarball = fs.readdirSync(work).find((f) => f.endsWith(".tgz"));
execFileSync("tar", ["xzf", tarball], { cwd: work });
const set = JSON.parse(fs.readFileSync(path.join(work, "package", "icons.json"), "utf8"));
const info = JSON.parse(fs.readFileSync(path.join(work, "package", "info.json"), "utf8"));

const colours = { Blue: "#2f6db5", Orange: "#d9730d" };
const icons = {
  EyeLayer: "eye", NoeyeLayer: "eye-off", CopyLayer: "copy", PasteLayer: "clipboard", DeleteItem: "trash",
};
const root = path.join("resources", "Dialog Buttons");
for (const [folder, colour] of Object.entries(colours)) {
  fs.mkdirSync(path.join(root, folder), { recursive: true });
  for (const [file, name] of Object.entries(icons)) {
    const icon = set.icons[name];
    const width = icon.width || set.width || 24;
    const height = icon.height || set.height || 24;
    const body = icon.body.replace(/currentColor/g, colour);
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
      `viewBox="0 0 ${width} ${height}">${body}</svg>\n`;
    fs.writeFileSync(path.join(root, folder, `${file}.svg`), svg);
  }
}
fs.writeFileSync(path.join(root, "LICENSE-tabler.txt"),
  `${info.name} ${info.version} by ${info.author.name} (${info.author.url}),\n` +
  `licensed under the ${info.license.title} licence (${info.license.url}).\n` +
  `Used for the eye images of the layers tree ("eye" and "eye-off") and the layers window's\n` +
  `Copy, Paste and Delete buttons ("copy", "clipboard", "trash"), recoloured.\n`);
fs.rmSync(work, { recursive: true, force: true });
