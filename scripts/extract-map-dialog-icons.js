#!/usr/bin/env node
// Extracts the images of the map creation dialogs from published icon sets into resources/:
// the resize-anchor arrows of map set-up from the Tabler set (@iconify-json/tabler, MIT) into
// resources/Dialog Buttons/{Blue,Orange}/arrow-*-2x.svg, one colour per colour temperature, and
// the start-up dialog's large logo from the Game Icons set (@iconify-json/game-icons, CC BY 3.0)
// into resources/Logos/LargeLogo.svg, each with its set's licence beside it. Run from the
// repository root:
//   node scripts/extract-map-dialog-icons.js
// It packs the icon sets with npm into a temporary folder; building never needs it.
const fs = require("fs");
const path = require("path");
const { loadSet, iconSvg, writeSvg, licence } = require("./icon-sets");

const tabler = loadSet("@iconify-json/tabler");
const game = loadSet("@iconify-json/game-icons");

// image name -> Tabler icon; the placeholder marks a button that shows no direction
const arrows = {
  "arrow-placeholder-2x": "point",
  "arrow-left-2x": "arrow-left", "arrow-right-2x": "arrow-right",
  "arrow-top-2x": "arrow-up", "arrow-bottom-2x": "arrow-down",
  "arrow-top-left-2x": "arrow-up-left", "arrow-top-right-2x": "arrow-up-right",
  "arrow-bottom-left-2x": "arrow-down-left", "arrow-bottom-right-2x": "arrow-down-right",
};
const colours = { Blue: "#2f6db5", Orange: "#d9730d" };
const buttons = path.join("resources", "Dialog Buttons");
for (const [folder, colour] of Object.entries(colours)) {
  fs.mkdirSync(path.join(buttons, folder), { recursive: true });
  for (const [file, name] of Object.entries(arrows))
    writeSvg(path.join(buttons, folder, `${file}.svg`), iconSvg(tabler.set, name, colour));
}
fs.writeFileSync(path.join(buttons, "LICENSE-tabler-arrows.txt"),
  licence(tabler.info, `Used for the resize-anchor images of map set-up, recoloured:\n` +
    Object.entries(arrows).map(([file, name]) => `  ${file}: "${name}"`).join("\n")));

// The start-up dialog's logo: the "treasure-map" picture on a coloured ground with the name.
const logos = path.join("resources", "Logos");
fs.mkdirSync(logos, { recursive: true });
const map = iconSvg(game.set, "treasure-map", "#f3e3c3");
writeSvg(path.join(logos, "LargeLogo.svg"), {
  width: 240, height: 240,
  body: `<rect x="4" y="4" width="232" height="232" rx="28" fill="#1f3b5c"/>` +
    `<g transform="translate(50 26) scale(${140 / map.width})">${map.body}</g>` +
    `<text x="120" y="210" text-anchor="middle" font-family="Liberation Sans, sans-serif" ` +
    `font-size="34" font-weight="bold" fill="#f3e3c3">Veltrana</text>`,
});
fs.writeFileSync(path.join(logos, "LICENSE-game-icons-LargeLogo.txt"),
  licence(game.info, `Icon by the contributors of game-icons.net. Used for the start-up dialog's logo:\n` +
    `  LargeLogo: "treasure-map", recoloured, on a coloured ground.`));
