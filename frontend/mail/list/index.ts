// The message list pane, and what the reader shares with it.
export { MessageListPane } from "./MessageListPane.js";
export { MoveMenu } from "./MoveMenu.js";
export type { MoveMenuProps } from "./MoveMenu.js";
export { referenceTitle, todoTitle } from "./titles.js";
