#!/usr/bin/env node
// Extracts the two feature art sets into resources/Features/<art set>/<category>/:
// - the default set from the Game Icons set (@iconify-json/game-icons, CC BY 3.0), each drawing
//   recoloured in its category's colour over a pale halo, so it reads on light and dark ground
//   alike;
// - a set of colour drawings from the Fluent Emoji Flat set (@iconify-json/fluent-emoji-flat,
//   MIT), kept in their own colours.
// Each drawing is sized for its category (the map pixels a placed feature takes at scale 1). The
// art layer draws SVG, so the drawings ship as SVG; a file that the defaults name as PNG is
// rasterised with librsvg's converter (rsvg-convert, Debian package librsvg2-bin). Each set's
// licence and attribution go beside the files. Run from the repository root:
//   node scripts/extract-feature-art.js
// It packs the icon sets with npm into a temporary folder; building never needs it.
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { loadSet, iconSvg, licence } = require("./icon-sets");

const halo = "#fbf6e9";

// The edge of a drawing in map pixels, by category.
const sizes = {
  "Mountains and Hills": 80, "Trees and Forests": 56, "Settlements": 64, "Landmarks": 64,
  "Water and Ships": 64, "Dungeon Dressing": 48, "Creatures": 56, "Other Symbols": 48, "Markers": 40,
};

// The default set, which the feature defaults name: category -> { colour, files: file -> icon }.
const gameSet = "Zovud Uzudazo Dediz";
const gameCategories = {
  "Mountains and Hills": { colour: "#6b4f2a", files: {
    "Mountains.svg": "peaks", "Hills.svg": "hills", "Volcano.svg": "smoking-volcano",
    "Mountain Cave.svg": "mountain-cave", "Mountain Top.svg": "mountaintop", "Mountain Pass.svg": "mountain-road",
    "Single Mountain.svg": "mountains", "Desert.svg": "desert", "Oasis.svg": "oasis", "Swamp.svg": "swamp",
    "Rock Pile.svg": "stone-pile" } },
  "Trees and Forests": { colour: "#2f5e1e", files: {
    "Pine Tree.svg": "pine-tree", "Oak.svg": "oak", "Forest.svg": "forest",
    "Palm Tree.svg": "palm-tree", "Birch Trees.svg": "birch-trees", "Willow.svg": "willow-tree",
    "Fruit Tree.svg": "fruit-tree", "Dead Tree.svg": "dead-wood", "Haunted Tree.svg": "evil-tree",
    "Grove.svg": "circle-forest", "Sacred Oak.svg": "holy-oak", "Cactus.svg": "cactus",
    "Burnt Forest.svg": "burning-forest", "Tree Stump.svg": "tree-roots" } },
  "Settlements": { colour: "#7a2a1a", files: {
    "Village.svg": "village", "Town.svg": "medieval-village-01", "City.svg": "byzantin-temple",
    "Castle.svg": "elven-castle", "Tower.svg": "stone-tower", "Ruins.svg": "castle-ruins",
    "Hamlet.svg": "huts-village", "Farmhouse.svg": "family-house", "Cabin.svg": "wood-cabin",
    "Longhouse.svg": "viking-longhouse", "Windmill.svg": "windmill", "Water Mill.svg": "water-mill",
    "Watchtower.svg": "watchtower", "Fort.svg": "military-fort", "Fortress.svg": "locked-fortress",
    "Keep.svg": "castle", "Church.svg": "church", "Temple.svg": "greek-temple", "Camp.svg": "desert-camp",
    "Goblin Camp.svg": "goblin-camp", "Hill Fort.svg": "hill-fort", "Wizard Tower.svg": "white-tower",
    "Dark Tower.svg": "evil-tower", "Tree House.svg": "treehouse" } },
  "Landmarks": { colour: "#5b3a6e", files: {
    "Obelisk.svg": "obelisk", "Standing Stone.svg": "menhir", "Dolmen.svg": "dolmen",
    "Pyramids.svg": "egyptian-pyramids", "Step Pyramid.svg": "mayan-pyramid",
    "Ancient Ruins.svg": "ancient-ruins", "Columns.svg": "ancient-columns", "Stone Bridge.svg": "stone-bridge",
    "Rope Bridge.svg": "rope-bridge", "Graveyard.svg": "graveyard", "Tombstone.svg": "tombstone",
    "Fountain.svg": "fountain", "Well.svg": "well", "Magic Gate.svg": "magic-gate",
    "Crystal Shrine.svg": "crystal-shrine", "Sword in the Stone.svg": "sword-in-stone",
    "Rune Stone.svg": "rune-stone", "Signpost.svg": "wooden-sign", "Gate.svg": "medieval-gate" } },
  "Water and Ships": { colour: "#1f4a78", files: {
    "Sailboat.svg": "sailboat", "Ship.svg": "shooner-sailboat", "Anchor.svg": "anchor",
    "Lighthouse.svg": "lighthouse", "Shipwreck.svg": "ship-wreck", "Fishing Boat.svg": "fishing-boat",
    "Longship.svg": "drakkar-dragon", "Small Sailboat.svg": "small-fishing-sailboat", "Canoe.svg": "wood-canoe",
    "Harbour.svg": "harbor-dock", "Pier.svg": "wooden-pier", "Waves.svg": "waves", "Big Wave.svg": "big-wave",
    "Whale.svg": "whale-tail", "Sinking Ship.svg": "sinking-ship" } },
  "Dungeon Dressing": { colour: "#3b3b3b", files: {
    "Chest.svg": "chest", "Barrel.svg": "barrel", "Table.svg": "table", "Bed.svg": "bed",
    "Altar.svg": "star-altar", "Statue.svg": "stone-bust", "Pillar.svg": "ionic-column",
    "Bookshelf.svg": "bookshelf", "Throne.svg": "stone-throne", "Sarcophagus.svg": "sarcophagus",
    "Coffin.svg": "coffin", "Open Chest.svg": "open-treasure-chest", "Cauldron.svg": "cauldron",
    "Anvil.svg": "anvil", "Torch.svg": "torch", "Stairs.svg": "stairs", "Ladder.svg": "ladder",
    "Lever.svg": "lever", "Cage.svg": "cage", "Crate.svg": "wooden-crate", "Barrels.svg": "cellar-barrels",
    "Bear Trap.svg": "wolf-trap", "Cobweb.svg": "cobweb", "Bones.svg": "crossed-bones",
    "Round Table.svg": "round-table", "Chair.svg": "wooden-chair", "Bunk Beds.svg": "bunk-beds",
    "Portcullis.svg": "dungeon-gate", "Door.svg": "wooden-door", "Crystals.svg": "crystal-cluster" } },
  "Creatures": { colour: "#4a5a1a", files: {
    "Dragon.svg": "dragon-head", "Sea Serpent.svg": "sea-serpent", "Hydra.svg": "hydra",
    "Minotaur.svg": "minotaur", "Unicorn.svg": "unicorn", "Troll.svg": "troll", "Ogre.svg": "ogre",
    "Goblin.svg": "goblin-head", "Orc.svg": "orc-head", "Wolf.svg": "wolf-howl", "Werewolf.svg": "werewolf",
    "Bat.svg": "bat", "Rat.svg": "rat", "Snake.svg": "snake", "Spider.svg": "hanging-spider",
    "Ghost.svg": "floating-ghost", "Zombie.svg": "shambling-zombie", "Kraken.svg": "kraken-tentacle",
    "Bear.svg": "bear-head" } },
  "Other Symbols": { colour: "#202020", files: {
    "Fire.png": ["campfire", "#c0391b", 64], "Battle.svg": "crossed-swords",
    "Danger.svg": "skull-crossed-bones", "Flag.svg": "flying-flag", "Portal.svg": "magic-portal",
    "Treasure Map.svg": "treasure-map", "Compass.svg": "compass", "Banner.svg": "knight-banner",
    "Tattered Banner.svg": "tattered-banner", "Tent.svg": "camping-tent", "Goal.svg": "flag-objective" } },
};

// The colour set: category -> file -> icon.
const colourSet = "Colour Drawings";
const colourCategories = {
  "Mountains and Hills": {
    "Mountain.svg": "mountain", "Snowy Mountain.svg": "snow-capped-mountain", "Volcano.svg": "volcano",
    "Lone Peak.svg": "mount-fuji", "Mountain Valley.svg": "national-park", "Desert.svg": "desert",
    "Boulder.svg": "rock", "Sunrise Mountains.svg": "sunrise-over-mountains" },
  "Trees and Forests": {
    "Pine Tree.svg": "evergreen-tree", "Broadleaf Tree.svg": "deciduous-tree", "Palm Tree.svg": "palm-tree",
    "Cactus.svg": "cactus", "Fir Tree.svg": "christmas-tree", "Bamboo.svg": "tanabata-tree", "Herbs.svg": "herb",
    "Sapling.svg": "seedling", "Clover.svg": "four-leaf-clover", "Toadstool.svg": "mushroom",
    "Mushroom.svg": "brown-mushroom", "Fallen Leaf.svg": "fallen-leaf", "Maple Leaf.svg": "maple-leaf",
    "Logs.svg": "wood", "Wheat.svg": "sheaf-of-rice", "Sunflower.svg": "sunflower" },
  "Settlements": {
    "House.svg": "house", "Houses.svg": "houses", "Farmstead.svg": "house-with-garden",
    "Abandoned House.svg": "derelict-house", "Hut.svg": "hut", "Castle.svg": "castle",
    "Eastern Castle.svg": "japanese-castle", "Church.svg": "church", "Domed Temple.svg": "mosque",
    "Temple.svg": "hindu-temple", "Hall.svg": "classical-building", "City.svg": "cityscape",
    "Tent.svg": "tent", "Camp.svg": "camping", "Fair.svg": "circus-tent", "Arena.svg": "stadium",
    "Workshop.svg": "factory", "Tower House.svg": "office-building" },
  "Landmarks": {
    "Stone Head.svg": "moai", "Fountain.svg": "fountain", "Shrine.svg": "shinto-shrine",
    "Gravestone.svg": "headstone", "Hot Springs.svg": "hot-springs", "Bridge.svg": "bridge-at-night",
    "Island.svg": "desert-island", "Beach.svg": "beach-with-umbrella", "Statue.svg": "statue-of-liberty",
    "Urn.svg": "funeral-urn", "Rainbow.svg": "rainbow" },
  "Water and Ships": {
    "Sailboat.svg": "sailboat", "Ship.svg": "ship", "Passenger Ship.svg": "passenger-ship", "Ferry.svg": "ferry",
    "Canoe.svg": "canoe", "Anchor.svg": "anchor", "Wave.svg": "water-wave", "Lifebuoy.svg": "ring-buoy",
    "Fishing.svg": "fishing-pole", "Fish.svg": "fish", "Tropical Fish.svg": "tropical-fish",
    "Spouting Whale.svg": "spouting-whale", "Whale.svg": "whale", "Octopus.svg": "octopus", "Shark.svg": "shark",
    "Dolphin.svg": "dolphin", "Crab.svg": "crab", "Shell.svg": "spiral-shell", "Coral.svg": "coral" },
  "Dungeon Dressing": {
    "Door.svg": "door", "Bed.svg": "bed", "Chair.svg": "chair", "Couch.svg": "couch-and-lamp",
    "Bathtub.svg": "bathtub", "Coffin.svg": "coffin", "Amphora.svg": "amphora", "Crystal Ball.svg": "crystal-ball",
    "Candle.svg": "candle", "Oil Lamp.svg": "diya-lamp", "Chains.svg": "chains", "Ladder.svg": "ladder",
    "Bucket.svg": "bucket", "Basket.svg": "basket", "Barrel.svg": "oil-drum", "Lock.svg": "locked",
    "Old Key.svg": "old-key", "Gem.svg": "gem-stone", "Money Bag.svg": "money-bag", "Coin.svg": "coin",
    "Crown.svg": "crown", "Scroll.svg": "scroll", "Books.svg": "books", "Hourglass.svg": "hourglass-not-done",
    "Alembic.svg": "alembic", "Bone.svg": "bone", "Skull.svg": "skull", "Dagger.svg": "dagger",
    "Swords.svg": "crossed-swords", "Shield.svg": "shield", "Bow.svg": "bow-and-arrow", "Axe.svg": "axe",
    "Pick.svg": "pick", "Trap.svg": "mouse-trap", "Web.svg": "spider-web", "Crate.svg": "package",
    "Jar.svg": "jar", "Scales.svg": "balance-scale", "Bell.svg": "bell", "Broom.svg": "broom" },
  "Creatures": {
    "Dragon.svg": "dragon", "Long Neck.svg": "sauropod", "Great Lizard.svg": "t-rex", "Wolf.svg": "wolf",
    "Bear.svg": "bear", "Spider.svg": "spider", "Scorpion.svg": "scorpion", "Bat.svg": "bat", "Snake.svg": "snake",
    "Ghost.svg": "ghost", "Ogre.svg": "ogre", "Goblin.svg": "goblin", "Troll.svg": "troll", "Unicorn.svg": "unicorn",
    "Lizard.svg": "lizard", "Rat.svg": "rat", "Boar.svg": "boar", "Horse.svg": "horse", "Deer.svg": "deer",
    "Eagle.svg": "eagle", "Owl.svg": "owl", "Phoenix.svg": "phoenix-bird", "Crocodile.svg": "crocodile",
    "Mammoth.svg": "mammoth", "Camel.svg": "camel", "Lion.svg": "lion", "Fox.svg": "fox", "Black Cat.svg": "black-cat" },
  "Markers": {
    "Pin.svg": "round-pushpin", "Push Pin.svg": "pushpin", "Pennant.svg": "triangular-flag",
    "Chequered Flag.svg": "chequered-flag", "White Flag.svg": "white-flag", "Black Flag.svg": "black-flag",
    "Pirate Flag.svg": "pirate-flag", "Crossed Flags.svg": "crossed-flags", "Star.svg": "star",
    "Glowing Star.svg": "glowing-star", "Red Dot.svg": "red-circle", "Warning.svg": "warning",
    "No Entry.svg": "no-entry", "Forbidden.svg": "prohibited", "Information.svg": "information",
    "Exclamation.svg": "red-exclamation-mark", "Question.svg": "red-question-mark", "Cross.svg": "cross-mark",
    "Check.svg": "check-mark-button", "Target.svg": "bullseye", "Fire.svg": "fire", "Lightning.svg": "high-voltage",
    "Whirlwind.svg": "tornado", "Storm.svg": "cyclone", "Explosion.svg": "collision", "Magic.svg": "sparkles",
    "Compass.svg": "compass", "World Map.svg": "world-map", "Footprints.svg": "footprints" },
};

// The drawing over a copy of itself stroked wide in the halo colour.
function haloSvg(set, icon, colour, size) {
  const shape = iconSvg(set, icon, colour);
  const outline = iconSvg(set, icon, halo).body
    .replace(/<path /g, `<path stroke="${halo}" stroke-width="36" stroke-linejoin="round" `);
  return { width: size, height: size, viewBox: `0 0 ${shape.width} ${shape.height}`, body: outline + shape.body };
}

// The drawing in its own colours.
function plainSvg(set, icon, size) {
  const shape = iconSvg(set, icon, "#000000");
  return { width: size, height: size, viewBox: `0 0 ${shape.width} ${shape.height}`, body: shape.body };
}

function writeScaledSvg(file, { width, height, viewBox, body }) {
  fs.writeFileSync(file, `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="${viewBox}">${body}</svg>\n`);
}

// Writes one drawing; a PNG name is rasterised from the drawing at its edge.
function writeDrawing(folder, file, svg, edge) {
  if (file.endsWith(".svg")) {
    writeScaledSvg(path.join(folder, file), svg);
    return;
  }
  const source = path.join(folder, `${file}.source.svg`);
  writeScaledSvg(source, svg);
  execFileSync("rsvg-convert", ["-w", String(edge), "-h", String(edge), "-o", path.join(folder, file), source]);
  fs.rmSync(source);
}

const features = path.join("resources", "Features");

// The MIT licence's terms, which must travel with the drawings.
function mitText(holder) {
  return `MIT License\n\nCopyright (c) ${holder}.\n\n` +
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and " +
    "associated documentation files (the \"Software\"), to deal in the Software without restriction, including " +
    "without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell " +
    "copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to the " +
    "following conditions:\n\n" +
    "The above copyright notice and this permission notice shall be included in all copies or substantial " +
    "portions of the Software.\n\n" +
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT " +
    "LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO " +
    "EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER " +
    "IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE " +
    "USE OR OTHER DEALINGS IN THE SOFTWARE.\n";
}

const game = loadSet("@iconify-json/game-icons");
{
  const root = path.join(features, gameSet);
  fs.rmSync(root, { recursive: true, force: true });
  const used = [];
  for (const [category, { colour, files }] of Object.entries(gameCategories)) {
    const folder = path.join(root, category);
    fs.mkdirSync(folder, { recursive: true });
    for (const [file, entry] of Object.entries(files)) {
      const [icon, tint, edge] = Array.isArray(entry) ? entry : [entry, colour, sizes[category]];
      writeDrawing(folder, file, haloSvg(game.set, icon, tint, edge), edge);
      used.push(`  ${category}/${file}: "${icon}"`);
    }
  }
  fs.writeFileSync(path.join(features, "LICENSE-game-icons.txt"),
    licence(game.info, `Icons by the contributors of game-icons.net.\n` +
      `Used for these feature drawings of the art set "${gameSet}", recoloured over a pale halo:\n` +
      used.join("\n")));
}

const fluent = loadSet("@iconify-json/fluent-emoji-flat");
{
  const root = path.join(features, colourSet);
  fs.rmSync(root, { recursive: true, force: true });
  const used = [];
  for (const [category, files] of Object.entries(colourCategories)) {
    const folder = path.join(root, category);
    fs.mkdirSync(folder, { recursive: true });
    for (const [file, icon] of Object.entries(files)) {
      writeDrawing(folder, file, plainSvg(fluent.set, icon, sizes[category]), sizes[category]);
      used.push(`  ${category}/${file}: "${icon}"`);
    }
  }
  fs.writeFileSync(path.join(features, "LICENSE-fluent-emoji-flat.txt"),
    licence(fluent.info, `Used, in their own colours, for these feature drawings of the art set "${colourSet}":\n` +
      used.join("\n") + "\n\n" + mitText("Microsoft Corporation")));
}
