// The mail workspace's "work" view.
export { MyWorkView } from "./MyWorkView.js";
