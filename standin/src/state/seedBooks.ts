import type { Random } from "./random.js";
import type { Membership, World } from "./records.js";
import { emptyBooks, type Books } from "./books.js";

// The demo company's books: departments, documents, money, the directory, the business side,
// the team's requests and chats, and its settings, laid out around the seed's moment.

type People = Record<"mira" | "tomas" | "priya" | "jonas" | "elena", Membership>;

export function seedBooks(world: World, rng: Random, now: number, people: People): void {
  const books: Books = emptyBooks();
  world.books[people.mira.organizationId] = books;
  const day = 86_400_000;
  const iso = (ms: number) => new Date(ms).toISOString();
  const date = (days: number) => iso(now + days * day).slice(0, 10);
  void iso;
  void date;

  books.departments.push(
    { id: rng.uuid(), name: "Operations", description: "Bookings, carriers and delivery follow-up", archived: false, memberIds: [people.tomas.id, people.priya.id, people.elena.id] },
    { id: rng.uuid(), name: "Finance", description: "Pays carriers and books incoming money", archived: false, memberIds: [people.jonas.id, people.mira.id] },
  );
}
