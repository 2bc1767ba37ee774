import { fireEvent, screen, within } from "@testing-library/react";
import { CLOSE_QUESTION } from "../stage/ToolDialog.js";

/** The question a tool asks over itself before it closes with unsaved work, while it is shown. */
export const closeQuestion = () => screen.queryByRole("dialog", { name: CLOSE_QUESTION });

/** Answers the close question with one of its two buttons. */
export function answerCloseQuestion(answer: "Close" | "Keep editing"): void {
  const question = closeQuestion();
  if (!question) throw new Error("the close question is not shown");
  fireEvent.click(within(question).getByRole("button", { name: answer }));
}
