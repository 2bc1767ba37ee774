// The message list pane, and the move menu the reader shares with it.
export { MessageListPane } from "./MessageListPane.js";
export { MoveMenu } from "./MoveMenu.js";
export type { MoveMenuProps } from "./MoveMenu.js";
