// The mail workspace's first view, "home".
export { HomeView } from "./HomeView.js";
