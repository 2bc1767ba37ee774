// Every pictogram of the application: stroked primitives in a 24 x 24 unit box.

export type Primitive =
  | { kind: "line"; x1: number; y1: number; x2: number; y2: number }
  | { kind: "polyline"; points: string }
  | { kind: "polygon"; points: string }
  | { kind: "path"; d: string }
  | { kind: "circle"; cx: number; cy: number; r: number }
  | { kind: "rect"; x: number; y: number; width: number; height: number; rx: number };

const line = (x1: number, y1: number, x2: number, y2: number): Primitive => ({ kind: "line", x1, y1, x2, y2 });
const polyline = (points: string): Primitive => ({ kind: "polyline", points });
const polygon = (points: string): Primitive => ({ kind: "polygon", points });
const path = (d: string): Primitive => ({ kind: "path", d });
const circle = (cx: number, cy: number, r: number): Primitive => ({ kind: "circle", cx, cy, r });
const rect = (x: number, y: number, width: number, height: number, rx = 0): Primitive => ({
  kind: "rect",
  x,
  y,
  width,
  height,
  rx,
});
// A dot: a line of almost no length, drawn round by its caps.
const dot = (x: number, y: number): Primitive => line(x, y, x + 0.01, y);

const personLeft = [circle(9, 8, 3.5), path("M2.5 20v-1a5 5 0 0 1 5-5h3a5 5 0 0 1 5 5v1")];
const eyeShape = [path("M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z"), circle(12, 12, 3)];

export const iconSet = {
  // Mail
  inbox: [path("M3 13h5l1.5 3h5l1.5-3h5"), path("M5.6 5h12.8L21 13v5a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-5z")],
  mail: [rect(3, 5, 18, 14, 2), polyline("3.5 7 12 13 20.5 7")],
  send: [polygon("21 3 14 21 10.5 13.5 3 10"), line(21, 3, 10.5, 13.5)],
  reply: [polyline("9 7 4 12 9 17"), path("M4 12h10a6 6 0 0 1 6 6v1")],
  replyAll: [polyline("7 7 2 12 7 17"), polyline("12 7 7 12 12 17"), path("M7 12h8a6 6 0 0 1 6 6v1")],
  forward: [polyline("15 7 20 12 15 17"), path("M20 12H10a6 6 0 0 0-6 6v1")],
  paperclip: [
    path("M20 11.5l-8.2 8.2a5 5 0 0 1-7.1-7.1l8.5-8.5a3.3 3.3 0 0 1 4.7 4.7l-8.5 8.5a1.7 1.7 0 0 1-2.4-2.4L14.8 7"),
  ],
  archive: [rect(2, 4, 20, 5, 1), path("M4 9v9a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V9"), line(10, 13, 14, 13)],
  star: [
    polygon("12 3 14.53 9.32 21.32 9.77 16.09 14.13 17.76 20.73 12 17.1 6.24 20.73 7.91 14.13 2.68 9.77 9.47 9.32"),
  ],
  message: [path("M21 11.5a8.5 8.5 0 0 1-12.3 7.6L3 21l1.9-5.7A8.5 8.5 0 1 1 21 11.5z")],

  // Files and text
  file: [
    path("M14 3H6a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V9z"),
    polyline("14 3 14 9 20 9"),
    line(8, 13, 16, 13),
    line(8, 17, 14, 17),
  ],
  folder: [path("M3 6.5A1.5 1.5 0 0 1 4.5 5H9l2 2.5h8.5A1.5 1.5 0 0 1 21 9v9.5a1.5 1.5 0 0 1-1.5 1.5h-15A1.5 1.5 0 0 1 3 18.5z")],
  folderOpen: [
    path("M3 18V6.5A1.5 1.5 0 0 1 4.5 5H9l2 2.5h7A1.5 1.5 0 0 1 19.5 9v1.5"),
    path("M3 18l2.6-6.5A1.5 1.5 0 0 1 7 10.5h13.5a1 1 0 0 1 .9 1.4L19 18.2a1.5 1.5 0 0 1-1.4 1H4.2A1.2 1.2 0 0 1 3 18z"),
  ],
  download: [line(12, 3, 12, 15), polyline("7 10 12 15 17 10"), path("M4 15v4a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-4")],
  summarize: [line(21, 6, 3, 6), line(15, 12, 3, 12), line(17, 18, 3, 18)],
  alignLeft: [line(3, 6, 21, 6), line(3, 12, 15, 12), line(3, 18, 19, 18)],
  alignCenter: [line(3, 6, 21, 6), line(7, 12, 17, 12), line(5, 18, 19, 18)],
  alignRight: [line(3, 6, 21, 6), line(9, 12, 21, 12), line(5, 18, 21, 18)],
  type: [polyline("4 7 4 4 20 4 20 7"), line(12, 4, 12, 20), line(9, 20, 15, 20)],
  cursor: [polygon("5 3 19 10.5 12.5 12.5 9 19")],
  pen: [path("M4 20l3-8 7-7 5 5-7 7z"), line(4, 20, 9.4, 14.6), circle(10.5, 13.5, 1.5)],
  receipt: [
    polygon(
      "5 3 7.33 4.5 9.67 3 12 4.5 14.33 3 16.67 4.5 19 3 19 21 16.67 19.5 14.33 21 12 19.5 9.67 21 7.33 19.5 5 21",
    ),
    line(8.5, 9, 15.5, 9),
    line(8.5, 12.5, 15.5, 12.5),
    line(8.5, 16, 13, 16),
  ],
  ticket: [
    path("M3 7a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v3a2 2 0 0 0 0 4v3a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-3a2 2 0 0 0 0-4z"),
    line(14, 6, 14, 8),
    line(14, 11, 14, 13),
    line(14, 16, 14, 18),
  ],

  // People and places
  users: [...personLeft, path("M16 4.3a3.5 3.5 0 0 1 0 7.4"), path("M21.5 20v-1a5 5 0 0 0-3.5-4.8")],
  userCheck: [...personLeft, polyline("16 11 18 13 22 9")],
  building: [
    rect(4, 3, 16, 18, 1.5),
    line(8.5, 7.5, 9.5, 7.5),
    line(14.5, 7.5, 15.5, 7.5),
    line(8.5, 11.5, 9.5, 11.5),
    line(14.5, 11.5, 15.5, 11.5),
    path("M10 21v-4h4v4"),
  ],
  landmark: [
    polygon("3 9 12 3.5 21 9"),
    line(6, 11.5, 6, 17.5),
    line(10, 11.5, 10, 17.5),
    line(14, 11.5, 14, 17.5),
    line(18, 11.5, 18, 17.5),
    line(3, 21, 21, 21),
  ],
  briefcase: [
    rect(3, 7, 18, 13, 2),
    path("M8.5 7V5.5A1.5 1.5 0 0 1 10 4h4a1.5 1.5 0 0 1 1.5 1.5V7"),
    line(3, 13, 21, 13),
  ],
  graduationCap: [
    polygon("2 9 12 4.5 22 9 12 13.5"),
    path("M6 11v5c0 1.7 2.7 3 6 3s6-1.3 6-3v-5"),
    line(22, 9, 22, 15),
  ],
  bed: [line(3, 5, 3, 19), line(3, 17, 21, 17), path("M21 19v-6a3 3 0 0 0-3-3h-7v7"), circle(7, 12.5, 1.8)],
  plane: [
    path(
      "M12 2.5c.8 0 1.5.7 1.5 1.5v5.5l7.5 4.5v2l-7.5-2.5v4.5l2.5 2v1.5l-4-1-4 1v-1.5l2.5-2v-4.5L3 16v-2l7.5-4.5V4c0-.8.7-1.5 1.5-1.5z",
    ),
  ],

  // Actions
  plus: [line(12, 5, 12, 19), line(5, 12, 19, 12)],
  minus: [line(5, 12, 19, 12)],
  x: [line(18, 6, 6, 18), line(6, 6, 18, 18)],
  check: [polyline("20 6 9 17 4 12")],
  checkSquare: [polyline("9 11 12 14 22 4"), path("M21 12v7a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h11")],
  square: [rect(3, 3, 18, 18, 3)],
  trash: [
    line(3, 6, 21, 6),
    path("M19 6l-1 14a2 2 0 0 1-2 2H8a2 2 0 0 1-2-2L5 6"),
    path("M9 6V4a1 1 0 0 1 1-1h4a1 1 0 0 1 1 1v2"),
  ],
  refresh: [
    path("M4 11a8 8 0 0 1 14.3-4.9L20 8"),
    polyline("20 3 20 8 15 8"),
    path("M20 13a8 8 0 0 1-14.3 4.9L4 16"),
    polyline("4 21 4 16 9 16"),
  ],
  undo: [path("M4 8h10.5a5.5 5.5 0 0 1 0 11H8"), polyline("8 4 4 8 8 12")],
  redo: [path("M20 8H9.5a5.5 5.5 0 0 0 0 11H16"), polyline("16 4 20 8 16 12")],
  link: [
    path("M10 13.5a4.5 4.5 0 0 0 6.4.5l3-3a4.5 4.5 0 0 0-6.4-6.4l-1.7 1.7"),
    path("M14 10.5a4.5 4.5 0 0 0-6.4-.5l-3 3a4.5 4.5 0 0 0 6.4 6.4l1.7-1.7"),
  ],
  unlink: [
    path("M15.5 12.5l2.5-2.5a3.5 3.5 0 0 0-5-5l-2.5 2.5"),
    path("M8.5 11.5L6 14a3.5 3.5 0 0 0 5 5l2.5-2.5"),
    line(8, 2, 8, 5),
    line(2, 8, 5, 8),
    line(16, 19, 16, 22),
    line(19, 16, 22, 16),
  ],
  merge: [path("M6 21v-9a5 5 0 0 1 5-5h9"), polyline("17 4 20 7 17 10"), line(16, 15, 16, 21)],
  split: [line(12, 21, 12, 4), polyline("8 8 12 4 16 8"), line(6, 14, 6, 20), line(18, 14, 18, 20)],
  search: [circle(11, 11, 8), line(21, 21, 16.65, 16.65)],
  filter: [polygon("3 4 21 4 14 12.5 14 19 10 21 10 12.5")],
  sort: [line(7, 20, 7, 4), polyline("3 8 7 4 11 8"), line(17, 4, 17, 20), polyline("13 16 17 20 21 16")],
  more: [circle(5, 12, 1), circle(12, 12, 1), circle(19, 12, 1)],
  logOut: [path("M9 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h4"), polyline("16 17 21 12 16 7"), line(21, 12, 9, 12)],
  popout: [
    path("M18 13.5V19a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2h5.5"),
    polyline("15 3 21 3 21 9"),
    line(10, 14, 21, 3),
  ],
  dock: [rect(3, 4, 18, 16, 2), path("M15 4v16"), path("M6 12h5"), polyline("9 9 6 12 9 15")],
  arrowRight: [line(5, 12, 19, 12), polyline("12 5 19 12 12 19")],

  // Navigation
  chevronDown: [polyline("6 9 12 15 18 9")],
  chevronUp: [polyline("6 15 12 9 18 15")],
  chevronLeft: [polyline("15 6 9 12 15 18")],
  chevronRight: [polyline("9 6 15 12 9 18")],
  grid: [rect(3, 3, 7, 7, 1.5), rect(14, 3, 7, 7, 1.5), rect(14, 14, 7, 7, 1.5), rect(3, 14, 7, 7, 1.5)],
  list: [line(9, 6, 21, 6), line(9, 12, 21, 12), line(9, 18, 21, 18), circle(4, 6, 1), circle(4, 12, 1), circle(4, 18, 1)],
  hash: [line(4, 9, 20, 9), line(4, 15, 20, 15), line(10, 3, 8, 21), line(16, 3, 14, 21)],
  command: [path("M9 6a3 3 0 1 0-3 3h12a3 3 0 1 0-3-3v12a3 3 0 1 0 3-3H6a3 3 0 1 0 3 3z")],

  // State and signals
  bell: [path("M18 9.5a6 6 0 0 0-12 0c0 6.5-3 8.5-3 8.5h18s-3-2-3-8.5"), path("M10.3 21a2 2 0 0 0 3.4 0")],
  clock: [circle(12, 12, 10), polyline("12 6 12 12 16 14")],
  calendar: [rect(3, 4.5, 18, 16.5, 2), line(8, 2.5, 8, 6.5), line(16, 2.5, 16, 6.5), line(3, 10, 21, 10)],
  lock: [rect(4, 11, 16, 10, 2), path("M8 11V7.5a4 4 0 0 1 8 0V11")],
  eye: eyeShape,
  eyeOff: [...eyeShape, line(3, 3, 21, 21)],
  shield: [path("M12 22s8-3.5 8-10V5l-8-3-8 3v7c0 6.5 8 10 8 10z"), polyline("8.5 12 11 14.5 15.5 10")],
  alert: [
    path("M10.3 4.1 2.4 18a2 2 0 0 0 1.7 3h15.8a2 2 0 0 0 1.7-3L13.7 4.1a2 2 0 0 0-3.4 0z"),
    line(12, 9.5, 12, 13.5),
    dot(12, 17),
  ],
  info: [circle(12, 12, 10), line(12, 16, 12, 11), dot(12, 8)],
  help: [circle(12, 12, 10), path("M9.2 9a3 3 0 0 1 5.8 1c0 2-3 3-3 3"), dot(12, 17)],
  cloudOff: [
    path("M18.5 18.5H7a5 5 0 0 1-1.3-9.8"),
    path("M9.5 5.6A6.5 6.5 0 0 1 18 10h.5a4 4 0 0 1 3 6.7"),
    line(2, 2, 22, 22),
  ],
  zap: [polygon("13 2 4 14 12 14 11 22 20 10 12 10")],
  sun: [
    circle(12, 12, 4),
    line(12, 2, 12, 4),
    line(12, 20, 12, 22),
    line(2, 12, 4, 12),
    line(20, 12, 22, 12),
    line(4.9, 4.9, 6.3, 6.3),
    line(17.7, 17.7, 19.1, 19.1),
    line(4.9, 19.1, 6.3, 17.7),
    line(17.7, 6.3, 19.1, 4.9),
  ],
  moon: [path("M21 12.8A9 9 0 1 1 11.2 3a7 7 0 0 0 9.8 9.8z")],
  settings: [
    polygon(
      "18.81 9.67 21.31 10.11 21.31 13.89 18.81 14.33 18.47 15.17 19.92 17.25 17.25 19.92 15.17 18.47 14.33 18.81 13.89 21.31 10.11 21.31 9.67 18.81 8.83 18.47 6.75 19.92 4.08 17.25 5.53 15.17 5.19 14.33 2.69 13.89 2.69 10.11 5.19 9.67 5.53 8.83 4.08 6.75 6.75 4.08 8.83 5.53 9.67 5.19 10.11 2.69 13.89 2.69 14.33 5.19 15.17 5.53 17.25 4.08 19.92 6.75 18.47 8.83",
    ),
    circle(12, 12, 3),
  ],

  // AI and money
  sparkles: [path("M10 5l1.9 6.1L18 13l-6.1 1.9L10 21l-1.9-6.1L2 13l6.1-1.9z"), line(19, 2, 19, 8), line(16, 5, 22, 5)],
  sparkle: [path("M12 3l2.2 6.8L21 12l-6.8 2.2L12 21l-2.2-6.8L3 12l6.8-2.2z")],
  euro: [path("M18.5 7A7 7 0 1 0 18.5 17"), line(4, 10, 14, 10), line(4, 14, 13, 14)],
} satisfies Record<string, readonly Primitive[]>;

export type IconName = keyof typeof iconSet;

export const iconNames = Object.keys(iconSet) as IconName[];
