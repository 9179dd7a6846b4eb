#!/usr/bin/env node
// Extracts the main tool bar images, the splash logo and the program icon from published icon
// sets into resources/: generic commands from the Tabler set (@iconify-json/tabler, MIT), map
// tools and the logo from the Game Icons set (@iconify-json/game-icons, CC BY 3.0), with each
// set's licence and attribution beside them. Tool bar images go to
// resources/Toolbar Buttons/{Blue,Orange}/<Name>.svg, one colour per colour temperature; the
// program renders the three sizes from them. Run from the repository root:
//   node scripts/extract-toolbar-icons.js
// It packs the icon sets with npm into a temporary folder; building never needs it.
const fs = require("fs");
const path = require("path");
const { loadSet, iconSvg, writeSvg, licence } = require("./icon-sets");

const tabler = loadSet("@iconify-json/tabler");
const game = loadSet("@iconify-json/game-icons");

// image name -> [set, icon]
const images = {
  New: ["t", "file-plus"], OpenFile: ["t", "folder-open"], Save: ["t", "device-floppy"],
  Print: ["t", "printer"], ExportMap: ["t", "file-export"],
  Cut: ["t", "cut"], Copy: ["t", "copy"], Paste: ["t", "clipboard"],
  FlipHorz: ["t", "flip-horizontal"], FlipVert: ["t", "flip-vertical"],
  RotateCW: ["t", "rotate-clockwise"], RotateCCW: ["t", "rotate"],
  AlignLeft: ["t", "layout-align-left"], AlignRight: ["t", "layout-align-right"],
  AlignTop: ["t", "layout-align-top"], AlignBottom: ["t", "layout-align-bottom"],
  AlignVert: ["t", "layout-align-middle"], AlignHorzt: ["t", "layout-align-center"],
  CenterHorz: ["t", "layout-distribute-vertical"], CenterVert: ["t", "layout-distribute-horizontal"],
  Link: ["t", "link"], LinkOff: ["t", "link-off"], LockPosition: ["t", "lock"], LockProperties: ["t", "lock-cog"],
  Rulers: ["t", "ruler"], Guideline: ["t", "separator-vertical"],
  ZoomIn: ["t", "zoom-in"], ZoomOut: ["t", "zoom-out"], ZoomChoose: ["t", "zoom-question"],
  ShowGrid: ["t", "grid-4x4"], ShowProjection: ["t", "world-latitude"],
  ShoreLines: ["g", "wave-crest"], Borders: ["t", "border-outer"],
  AngleSnap: ["t", "angle"], ArtManager: ["g", "painted-pottery"],
};
// the points-edit tool bar
Object.assign(images, {
  PathPointsEdit: ["t", "vector-spline"], ControlPointsEdit: ["t", "vector-bezier"],
  BranchPointsEdit: ["t", "git-branch"], selectMode: ["t", "pointer"], MovePoint: ["t", "arrows-move"],
  PlusPoint: ["t", "circle-plus"], MinusPoint: ["t", "circle-minus"], MakeLine: ["t", "line"],
  MakeCurve: ["t", "vector-bezier-2"], PlusBranchPoint: ["t", "git-fork"], MinusBranchPoint: ["t", "git-merge"],
  MinusBranch: ["t", "git-branch-deleted"], RandomFractal: ["t", "arrows-random"],
  Fractalize: ["t", "wave-saw-tool"], Defractalize: ["t", "eraser"], BezierUnlinkPoint: ["t", "unlink"],
  BezierLinkPoint: ["t", "link"], ShowAllBezierControls: ["t", "eye"],
});
// the shape-area tool bars (the shape and legend bars, and the area and path bars after them)
// and the transform bar's lock
Object.assign(images, {
  DrawNewItem: ["t", "square-plus"], AddToItem: ["t", "layers-union"], SubFromItem: ["t", "layers-subtract"],
  FreeShape: ["t", "scribble"], RectangleShape: ["t", "rectangle"], EllipseShape: ["t", "oval"],
  PolygonShape: ["t", "polygon"], Lock: ["t", "lock-square-rounded"],
});
// the landmass tool bar's Fill mode (an outline filled with generated land)
Object.assign(images, { FillItem: ["g", "island"] });
// the feature, measure and label tool bars
Object.assign(images, {
  SingleFeature: ["g", "pine-tree"], TileFeature: ["t", "layout-grid"], BrickFeature: ["t", "wall"],
  ScatterFeature: ["t", "grain"], PathFeature: ["t", "route"], FillFeature: ["t", "texture"],
  FeatureNewOnTop: ["t", "stack-push"], FeatureNewOnBottom: ["t", "stack-pop"], FeatureAutoOrder: ["t", "arrows-sort"],
  AlongLine: ["t", "letter-t"], AlongPath: ["t", "text-wrap"],
});
// the city wall bar's open outlines and the building bar's joined templates
Object.assign(images, {
  RectOpenShape: ["t", "square-dashed"], EllipseOpenShape: ["t", "circle-dashed"],
  PolygonOpenShape: ["t", "triangle-dashed"], JoinBuilding: ["t", "label"], JoinDoubleBuilding: ["t", "hexagon"],
  MiterBuilding: ["t", "join-bevel"], MiterDoubleBuilding: ["t", "perspective"],
});
// the stairs tool bar: segment, spiral and platform stairs
Object.assign(images, { Stairs: ["t", "stairs"], SpiralStairs: ["t", "spiral"], PlatformStairs: ["g", "3d-stairs"] });
const sets = { t: tabler.set, g: game.set };
const colours = { Blue: "#2f6db5", Orange: "#d9730d" };
const root = path.join("resources", "Toolbar Buttons");
for (const [folder, colour] of Object.entries(colours)) {
  fs.mkdirSync(path.join(root, folder), { recursive: true });
  for (const [file, [set, name]] of Object.entries(images))
    writeSvg(path.join(root, folder, `${file}.svg`), iconSvg(sets[set], name, colour));
}

const used = (key) => Object.entries(images).filter(([, [s]]) => s === key)
  .map(([file, [, name]]) => `  ${file}: "${name}"`).join("\n");
fs.writeFileSync(path.join(root, "LICENSE-tabler.txt"),
  licence(tabler.info, `Used for these tool bar images, recoloured:\n${used("t")}`));
fs.writeFileSync(path.join(root, "LICENSE-game-icons.txt"),
  licence(game.info, `Icons by the contributors of game-icons.net.\n` +
    `Used for these tool bar images, recoloured:\n${used("g")}`));

// The logo: the "treasure-map" picture of Game Icons, on the splash with the program's name.
const logos = path.join("resources", "Logos");
fs.mkdirSync(logos, { recursive: true });
const map = iconSvg(game.set, "treasure-map", "#f3e3c3");
const scaled = (size, x, y) =>
  `<g transform="translate(${x} ${y}) scale(${size / map.width})">${map.body}</g>`;
writeSvg(path.join(logos, "vlt.svg"), {
  width: 64, height: 64,
  body: `<rect x="2" y="2" width="60" height="60" rx="12" fill="#2f6db5"/>${scaled(48, 8, 8)}`,
});
writeSvg(path.join(logos, "SplashLogo.svg"), {
  width: 480, height: 270,
  body: `<rect width="480" height="270" fill="#1f3b5c"/>${scaled(150, 30, 40)}` +
    `<text x="200" y="125" font-family="Liberation Sans, sans-serif" font-size="48" font-weight="bold" ` +
    `fill="#f3e3c3">Veltrana</text>`,
});
fs.writeFileSync(path.join(logos, "LICENSE-game-icons.txt"),
  licence(game.info, `Icon by the contributors of game-icons.net. Used for the program icon and the splash logo:\n` +
    `  vlt, SplashLogo: "treasure-map", recoloured, on a coloured ground.`));
