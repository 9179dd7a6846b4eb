#!/usr/bin/env node
// Extracts the images of the property panels' "Save Preset" button and light toggle, and of the text style
// and alignment toggles, from the Tabler icon set (@iconify-json/tabler, MIT) into
// resources/Dialog Buttons/{Blue,Orange}/, one colour per colour temperature, with the set's licence beside
// them. Run from the repository root:
//   node scripts/extract-panel-save-icon.js
// It packs the icon set with npm into a temporary folder; building never needs it.
const fs = require("fs");
const path = require("path");
const { loadSet, iconSvg, writeSvg, licence } = require("./icon-sets");

const tabler = loadSet("@iconify-json/tabler");
// image name -> Tabler icon
const icons = { Save: "device-floppy", Light: "bulb" };
const colours = { Blue: "#2f6db5", Orange: "#d9730d" };
const buttons = path.join("resources", "Dialog Buttons");
for (const [folder, colour] of Object.entries(colours)) {
  fs.mkdirSync(path.join(buttons, folder), { recursive: true });
  for (const [file, name] of Object.entries(icons))
    writeSvg(path.join(buttons, folder, `${file}.svg`), iconSvg(tabler.set, name, colour));
}
fs.writeFileSync(path.join(buttons, "LICENSE-tabler-panels.txt"),
  licence(tabler.info, `Used for the property panels' "Save Preset" button and light toggle, recoloured:\n` +
    Object.entries(icons).map(([file, name]) => `  ${file}: "${name}"`).join("\n")));

// ---- text style and alignment toggles (bold, italic, underline, justify-left/center/right)
{
  const textIcons = {
    bold: "bold", italic: "italic", underline: "underline",
    "justify-left": "align-left", "justify-center": "align-center", "justify-right": "align-right",
  };
  for (const [folder, colour] of Object.entries(colours))
    for (const [file, name] of Object.entries(textIcons))
      writeSvg(path.join(buttons, folder, `${file}.svg`), iconSvg(tabler.set, name, colour));
  fs.writeFileSync(path.join(buttons, "LICENSE-tabler-text-style.txt"),
    licence(tabler.info, `Used for the property panels' text style and alignment toggles, recoloured:\n` +
      Object.entries(textIcons).map(([file, name]) => `  ${file}: "${name}"`).join("\n")));
}
