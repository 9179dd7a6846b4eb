#!/usr/bin/env node
// Extracts the button images of the presets palette from the Tabler icon set
// (@iconify-json/tabler, MIT) into resources/Dialog Buttons/{Blue,Orange}/{bookmark,Move,Add,remove}.svg,
// one colour per colour temperature, with the set's licence beside them (the Delete buttons use
// the layers window's DeleteItem image). Run from the repository root:
//   node scripts/extract-preset-palette-icons.js
// It packs the icon set with npm into a temporary folder; building never needs it.
const fs = require("fs");
const path = require("path");
const { loadSet, iconSvg, writeSvg, licence } = require("./icon-sets");

const tabler = loadSet("@iconify-json/tabler");
// image name -> Tabler icon
const icons = { bookmark: "bookmark", Move: "file-export", Add: "folder-plus", remove: "folder-minus" };
const colours = { Blue: "#2f6db5", Orange: "#d9730d" };
const buttons = path.join("resources", "Dialog Buttons");
for (const [folder, colour] of Object.entries(colours)) {
  fs.mkdirSync(path.join(buttons, folder), { recursive: true });
  for (const [file, name] of Object.entries(icons))
    writeSvg(path.join(buttons, folder, `${file}.svg`), iconSvg(tabler.set, name, colour));
}
fs.writeFileSync(path.join(buttons, "LICENSE-tabler-presets.txt"),
  licence(tabler.info, `Used for the presets palette's buttons, recoloured:\n` +
    Object.entries(icons).map(([file, name]) => `  ${file}: "${name}"`).join("\n")));
