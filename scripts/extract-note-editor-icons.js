#!/usr/bin/env node
// Extracts the note editor's button images that no other window shares from the Tabler icon set
// (@iconify-json/tabler, MIT) into resources/Dialog Buttons/{Blue,Orange}/, one colour per colour
// temperature, with the set's licence beside them. The editor's copy, paste, style and alignment
// images are the layers window's and the text panels'. Run from the repository root:
//   node scripts/extract-note-editor-icons.js
const fs = require("fs");
const path = require("path");
const { loadSet, iconSvg, writeSvg, licence } = require("./icon-sets");

const tabler = loadSet("@iconify-json/tabler");
// image name -> Tabler icon
const icons = {
  cut: "cut",
  SelectAll: "select-all",
  list: "list",
  "increase-indent": "indent-increase",
  "decrease-indent": "indent-decrease",
  fontColor: "letter-a",
  backColor: "paint",
};
const colours = { Blue: "#2f6db5", Orange: "#d9730d" };
const buttons = path.join("resources", "Dialog Buttons");
for (const [folder, colour] of Object.entries(colours)) {
  fs.mkdirSync(path.join(buttons, folder), { recursive: true });
  for (const [file, name] of Object.entries(icons))
    writeSvg(path.join(buttons, folder, `${file}.svg`), iconSvg(tabler.set, name, colour));
}
fs.writeFileSync(path.join(buttons, "LICENSE-tabler-notes.txt"),
  licence(tabler.info, "Used for the note editor's buttons, recoloured:\n" +
    Object.entries(icons).map(([file, name]) => `  ${file}: "${name}"`).join("\n")));
