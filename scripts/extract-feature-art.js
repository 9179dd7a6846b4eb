#!/usr/bin/env node
// Extracts the default feature art set from the Game Icons set (@iconify-json/game-icons,
// CC BY 3.0) into resources/Features/<art set>/<category>/: each drawing recoloured in its
// category's colour over a pale halo, so it reads on light and dark ground alike. The art layer
// draws SVG, so the drawings ship as SVG; a file that the defaults name as PNG is rasterised with
// librsvg's converter (rsvg-convert, Debian package librsvg2-bin). The set's licence and
// attribution go beside the files. Run from the repository root:
//   node scripts/extract-feature-art.js
// It packs the icon set with npm into a temporary folder; building never needs it.
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { loadSet, iconSvg, writeSvg, licence } = require("./icon-sets");

// The art set the feature defaults name.
const artSet = "Zovud Uzudazo Dediz";
const halo = "#fbf6e9";

// category -> { size in map pixels, colour, files: file name -> icon }
const categories = {
  "Mountains and Hills": { size: 80, colour: "#6b4f2a", files: {
    "Mountains.svg": "peaks", "Hills.svg": "hills", "Volcano.svg": "smoking-volcano",
    "Mountain Cave.svg": "mountain-cave" } },
  "Trees and Forests": { size: 56, colour: "#2f5e1e", files: {
    "Pine Tree.svg": "pine-tree", "Oak.svg": "oak", "Forest.svg": "forest",
    "Palm Tree.svg": "palm-tree", "Birch Trees.svg": "birch-trees" } },
  "Settlements": { size: 64, colour: "#7a2a1a", files: {
    "Village.svg": "village", "Town.svg": "medieval-village-01", "City.svg": "byzantin-temple",
    "Castle.svg": "elven-castle", "Tower.svg": "stone-tower", "Ruins.svg": "castle-ruins" } },
  "Dungeon Dressing": { size: 48, colour: "#3b3b3b", files: {
    "Chest.svg": "chest", "Barrel.svg": "barrel", "Table.svg": "table", "Bed.svg": "bed",
    "Altar.svg": "star-altar", "Statue.svg": "stone-bust", "Pillar.svg": "ionic-column" } },
  "Water and Ships": { size: 64, colour: "#1f4a78", files: {
    "Sailboat.svg": "sailboat", "Ship.svg": "shooner-sailboat", "Anchor.svg": "anchor",
    "Lighthouse.svg": "lighthouse", "Shipwreck.svg": "ship-wreck" } },
  "Other Symbols": { size: 48, colour: "#202020", files: {
    "Fire.png": ["campfire", "#c0391b", 64], "Battle.svg": "crossed-swords",
    "Danger.svg": "skull-crossed-bones", "Flag.svg": "flying-flag", "Portal.svg": "magic-portal" } },
};

// The drawing over a copy of itself stroked wide in the halo colour.
function featureSvg(set, icon, colour, size) {
  const shape = iconSvg(set, icon, colour);
  const outline = iconSvg(set, icon, halo).body
    .replace(/<path /g, `<path stroke="${halo}" stroke-width="36" stroke-linejoin="round" `);
  return { width: size, height: size, viewBox: `0 0 ${shape.width} ${shape.height}`, body: outline + shape.body };
}

function writeScaledSvg(file, { width, height, viewBox, body }) {
  fs.writeFileSync(file, `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="${viewBox}">${body}</svg>\n`);
}

const game = loadSet("@iconify-json/game-icons");
const root = path.join("resources", "Features", artSet);
fs.rmSync(root, { recursive: true, force: true });
const used = [];
for (const [category, { size, colour, files }] of Object.entries(categories)) {
  const folder = path.join(root, category);
  fs.mkdirSync(folder, { recursive: true });
  for (const [file, entry] of Object.entries(files)) {
    const [icon, tint, edge] = Array.isArray(entry) ? entry : [entry, colour, size];
    const svg = featureSvg(game.set, icon, tint, edge);
    used.push(`  ${category}/${file}: "${icon}"`);
    if (file.endsWith(".svg")) {
      writeScaledSvg(path.join(folder, file), svg);
      continue;
    }
    const source = path.join(folder, `${file}.source.svg`);
    writeScaledSvg(source, svg);
    execFileSync("rsvg-convert", ["-w", String(edge), "-h", String(edge), "-o", path.join(folder, file), source]);
    fs.rmSync(source);
  }
}
fs.writeFileSync(path.join("resources", "Features", "LICENSE-game-icons.txt"),
  licence(game.info, `Icons by the contributors of game-icons.net.\n` +
    `Used for these feature drawings of the art set "${artSet}", recoloured over a pale halo:\n` +
    used.join("\n")));
