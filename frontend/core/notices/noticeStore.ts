import { create, type StateCreator } from "zustand";
import { splitForStorage } from "../storage/splitForStorage.js";

export type NoticeTone = "bad" | "warn";

export interface Notice {
  id: string;
  message: string;
  tone: NoticeTone;
  count: number;
}

export interface NoticeState {
  notices: Notice[];
}

export interface NoticeActions {
  /** Shows a notice, or counts one more of the same; its id, or null for an empty text. */
  push(message: string, tone?: NoticeTone): string | null;
  dismiss(id: string): void;
  clear(): void;
}

const MAX_NOTICES = 4;
const MAX_MESSAGE_UNITS = 300;

export const initialNoticeState: NoticeState = { notices: [] };

export type NoticeStore = NoticeState & NoticeActions;

export const createNoticeStore: StateCreator<NoticeStore> = (set) => {
  // Ids run per store, that is per page, and are never reused.
  let lastId = 0;
  return {
    ...initialNoticeState,
    push(text, tone = "bad") {
      const [message = ""] = splitForStorage(text.trim(), MAX_MESSAGE_UNITS);
      if (message === "") return null;
      let id = "";
      set(({ notices }) => {
        const same = notices.find((notice) => notice.message === message);
        if (same) {
          id = same.id;
          return { notices: notices.map((n) => (n === same ? { ...n, count: n.count + 1 } : n)) };
        }
        lastId += 1;
        id = `n${lastId}`;
        return { notices: [...notices, { id, message, tone, count: 1 }].slice(-MAX_NOTICES) };
      });
      return id;
    },
    dismiss(id) {
      set(({ notices }) => ({ notices: notices.filter((notice) => notice.id !== id) }));
    },
    clear() {
      set(initialNoticeState);
    },
  };
};

export const useNoticeStore = create<NoticeStore>()(createNoticeStore);
