#!/usr/bin/env node
// Extracts the images of the label panel's path position toggles ("Above Path", "Centered On Path",
// "Below Path") from the Tabler icon set (@iconify-json/tabler, MIT) into
// resources/Dialog Buttons/{Blue,Orange}/{TPAbove copy,TPOver,TPBelow}.svg, one colour per colour
// temperature, with the set's licence beside them. Run from the repository root:
//   node scripts/extract-label-path-icons.js
// It packs the icon set with npm into a temporary folder; building never needs it.
const fs = require("fs");
const path = require("path");
const { loadSet, iconSvg, writeSvg, licence } = require("./icon-sets");

const tabler = loadSet("@iconify-json/tabler");
// image name -> Tabler icon: the text sits on the line, is crossed by it, or hangs below it
const icons = { "TPAbove copy": "baseline", TPOver: "strikethrough", TPBelow: "overline" };
const colours = { Blue: "#2f6db5", Orange: "#d9730d" };
const buttons = path.join("resources", "Dialog Buttons");
for (const [folder, colour] of Object.entries(colours)) {
  fs.mkdirSync(path.join(buttons, folder), { recursive: true });
  for (const [file, name] of Object.entries(icons))
    writeSvg(path.join(buttons, folder, `${file}.svg`), iconSvg(tabler.set, name, colour));
}
fs.writeFileSync(path.join(buttons, "LICENSE-tabler-label-path.txt"),
  licence(tabler.info, `Used for the label panel's path position toggles, recoloured:\n` +
    Object.entries(icons).map(([file, name]) => `  ${file}: "${name}"`).join("\n")));
