#!/usr/bin/env node
// Extracts the tools palette's button images from published icon sets into
// resources/Toolwnd Buttons/<Name>.svg: generic editing tools from the Tabler set
// (@iconify-json/tabler, MIT), map tools from the Game Icons set (@iconify-json/game-icons,
// CC BY 3.0), with each set's licence and attribution beside them. The palette shows the same
// images in every colour theme; the program renders the three sizes ("", "MD", "LG") from them.
// Each image lists candidate icons; the first the set holds is taken. Run from the repository
// root:
//   node scripts/extract-toolwnd-icons.js
// It packs the icon sets with npm into a temporary folder; building never needs it.
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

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

const tabler = loadSet("@iconify-json/tabler");
const game = loadSet("@iconify-json/game-icons");
const sets = { t: tabler.set, g: game.set };

// image name -> [set, candidate icons...]
const images = {
  SelectTool: ["t", "pointer"], BoxselectTool: ["t", "marquee-2", "marquee"],
  TransformTool: ["t", "transform"], PointsTool: ["t", "vector", "vector-triangle"],
  ZoomTool: ["t", "zoom", "search"], PanTool: ["t", "hand-stop", "hand-move"],
  MeasureTool: ["t", "ruler-measure", "ruler-2"], FractureTool: ["t", "slice", "cut"],
  LabelTool: ["t", "typography"], LineTool: ["t", "line"], ShapeTool: ["t", "shape", "shapes"],
  LinkTool: ["t", "link"], FeatureTool: ["g", "castle"], LightSourceTool: ["g", "candle-light", "lantern-flame"],
  WindroseTool: ["g", "compass"], LegendTool: ["t", "list-details"],
  RiverTool: ["g", "river"], RoadTool: ["g", "road", "path-distance"], SearouteTool: ["g", "sailboat"],
  RailroadTool: ["g", "railway", "steam-locomotive"], LandmassTool: ["g", "island"],
  LakeTool: ["g", "water-drop"], RegionTool: ["g", "forest", "pine-tree"],
  BoundaryTool: ["g", "barbed-wire", "fence"], ContourTool: ["g", "mountains", "peaks"],
  CorridorTool: ["g", "tunnel", "stone-path"], RoomTool: ["g", "stone-block", "brick-wall"],
  CaveTool: ["g", "cave-entrance"], WallTool: ["g", "stone-wall"],
  StructuralTool: ["g", "greek-temple", "pillar"], StairTool: ["g", "stairs"],
  PoolTool: ["g", "water-splash", "drop"], DoorWinTool: ["g", "door"],
  AreaTool: ["t", "square-dashed", "border-style"], PathTool: ["g", "footsteps", "trail"],
  StreamTool: ["g", "waves"], PlotsTool: ["g", "field", "wheat"], BuildingTool: ["g", "house"],
  CastleWallTool: ["g", "brick-wall", "stone-wall"], WallTowerTool: ["g", "stone-tower"],
  BridgeTool: ["g", "stone-bridge", "bridge"],
};

function pick(key, candidates) {
  const set = sets[key];
  for (const name of candidates) if (set.icons[name]) return name;
  throw new Error(`none of ${candidates.join(", ")} in the set`);
}

const colour = "#34495e";
const root = path.join("resources", "Toolwnd Buttons");
fs.mkdirSync(root, { recursive: true });
const chosen = {};
for (const [file, [key, ...candidates]] of Object.entries(images)) {
  const name = pick(key, candidates);
  chosen[file] = [key, name];
  const set = sets[key];
  const icon = set.icons[name];
  const width = icon.width || set.width || 24;
  const height = icon.height || set.height || 24;
  const body = icon.body.replace(/currentColor/g, colour);
  fs.writeFileSync(path.join(root, `${file}.svg`),
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="0 0 ${width} ${height}">${body}</svg>\n`);
}

function licence(info, what) {
  return `${info.name} ${info.version} by ${info.author.name} (${info.author.url}),\n` +
    `licensed under the ${info.license.title} licence (${info.license.url}).\n${what}\n`;
}
const used = (key) => Object.entries(chosen).filter(([, [s]]) => s === key)
  .map(([file, [, name]]) => `  ${file}: "${name}"`).join("\n");
fs.writeFileSync(path.join(root, "LICENSE-tabler.txt"),
  licence(tabler.info, `Used for these tools palette images, recoloured:\n${used("t")}`));
fs.writeFileSync(path.join(root, "LICENSE-game-icons.txt"),
  licence(game.info, `Icons by the contributors of game-icons.net.\n` +
    `Used for these tools palette images, recoloured:\n${used("g")}`));
