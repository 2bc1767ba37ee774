// A compact binary form of the values the stores keep (what a server answer parses to, plus
// `undefined` and the numbers JSON cannot hold), so a copy can be sealed as bytes without going
// through JSON text. Short strings are written once and referred to after, so the keys and
// repeated values of a long list cost a byte or two per row.

/** The first byte of every encoding: never the first byte of UTF-8 text. */
export const STRUCTURED_MAGIC = 0xf5;

const Tag = {
  Undefined: 0,
  Null: 1,
  False: 2,
  True: 3,
  Int: 4,
  Float: 5,
  ShortString: 6,
  LongString: 7,
  SeenString: 8,
  Array: 9,
  Object: 10,
} as const;

// A string of at most this many UTF-16 units fits a one-byte length (3 bytes a unit at most) and
// is remembered for later references.
const SHORT_UNITS = 85;
const INT_MIN = -(2 ** 31);
const INT_MAX = 2 ** 31 - 1;

const textEncoder = new TextEncoder();
const textDecoder = new TextDecoder("utf-8", { fatal: true });

function decodeText(bytes: Uint8Array): string {
  try {
    return textDecoder.decode(bytes);
  } catch {
    throw new RangeError("structured bytes hold text that is not UTF-8");
  }
}

class Writer {
  bytes = new Uint8Array(1024);
  view = new DataView(this.bytes.buffer);
  at = 0;
  readonly seen = new Map<string, number>();

  room(size: number): void {
    if (this.at + size <= this.bytes.length) return;
    let length = this.bytes.length * 2;
    while (length < this.at + size) length *= 2;
    const grown = new Uint8Array(length);
    grown.set(this.bytes.subarray(0, this.at));
    this.bytes = grown;
    this.view = new DataView(grown.buffer);
  }

  byte(value: number): void {
    this.room(1);
    this.bytes[this.at++] = value;
  }

  count(value: number): void {
    this.room(5);
    while (value >= 0x80) {
      this.bytes[this.at++] = (value & 0x7f) | 0x80;
      value >>>= 7;
    }
    this.bytes[this.at++] = value;
  }

  string(text: string): void {
    const units = text.length;
    if (units > SHORT_UNITS) {
      this.room(5 + units * 3);
      this.bytes[this.at] = Tag.LongString;
      const { written } = textEncoder.encodeInto(text, this.bytes.subarray(this.at + 5));
      this.view.setUint32(this.at + 1, written, true);
      this.at += 5 + written;
      return;
    }
    const known = this.seen.get(text);
    if (known !== undefined) {
      this.byte(Tag.SeenString);
      this.count(known);
      return;
    }
    this.seen.set(text, this.seen.size);
    this.room(2 + units * 3);
    const start = this.at + 2;
    let end = start;
    for (let i = 0; i < units; i++) {
      const unit = text.charCodeAt(i);
      if (unit >= 0x80) {
        end = start + textEncoder.encodeInto(text, this.bytes.subarray(start)).written;
        break;
      }
      this.bytes[end++] = unit;
    }
    this.bytes[this.at] = Tag.ShortString;
    this.bytes[this.at + 1] = end - start;
    this.at = end;
  }

  value(value: unknown): void {
    switch (typeof value) {
      case "undefined":
        return this.byte(Tag.Undefined);
      case "boolean":
        return this.byte(value ? Tag.True : Tag.False);
      case "string":
        return this.string(value);
      case "number":
        this.room(9);
        if (Number.isInteger(value) && value >= INT_MIN && value <= INT_MAX && !Object.is(value, -0)) {
          this.bytes[this.at] = Tag.Int;
          this.view.setInt32(this.at + 1, value, true);
          this.at += 5;
        } else {
          this.bytes[this.at] = Tag.Float;
          this.view.setFloat64(this.at + 1, value, true);
          this.at += 9;
        }
        return;
      case "object":
        if (value === null) return this.byte(Tag.Null);
        if (Array.isArray(value)) {
          this.byte(Tag.Array);
          this.count(value.length);
          for (const item of value as unknown[]) this.value(item);
          return;
        }
        if (!isPlainObject(value)) throw new TypeError("only plain objects can be stored");
        {
          const keys = Object.keys(value);
          this.byte(Tag.Object);
          this.count(keys.length);
          for (const key of keys) {
            this.string(key);
            this.value((value as Record<string, unknown>)[key]);
          }
        }
        return;
      default:
        throw new TypeError(`a ${typeof value} cannot be stored`);
    }
  }
}

function isPlainObject(value: object): boolean {
  const prototype: unknown = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
}

/**
 * The value's bytes. Throws a TypeError for what the form cannot hold (functions, symbols,
 * big integers, class instances such as dates and maps) and a RangeError for a cycle.
 */
export function toStructuredBytes(value: unknown): Uint8Array<ArrayBuffer> {
  const writer = new Writer();
  writer.byte(STRUCTURED_MAGIC);
  writer.value(value);
  return writer.bytes.slice(0, writer.at);
}

class Reader {
  at = 1;
  readonly seen: string[] = [];
  readonly view: DataView;

  constructor(readonly bytes: Uint8Array) {
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }

  take(size: number): number {
    const start = this.at;
    if (start + size > this.bytes.length) throw new RangeError("structured bytes end early");
    this.at += size;
    return start;
  }

  count(): number {
    let value = 0;
    for (let shift = 0; shift < 35; shift += 7) {
      const byte = this.bytes[this.take(1)] ?? 0;
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) return value;
    }
    throw new RangeError("structured bytes hold a bad count");
  }

  text(start: number, length: number): string {
    const end = start + length;
    if (length > 24) return decodeText(this.bytes.subarray(start, end));
    let text = "";
    for (let i = start; i < end; i++) {
      const byte = this.bytes[i] ?? 0;
      if (byte >= 0x80) return decodeText(this.bytes.subarray(start, end));
      text += String.fromCharCode(byte);
    }
    return text;
  }

  string(tag: number): string {
    switch (tag) {
      case Tag.ShortString: {
        const length = this.bytes[this.take(1)] ?? 0;
        const text = this.text(this.take(length), length);
        this.seen.push(text);
        return text;
      }
      case Tag.LongString: {
        const length = this.view.getUint32(this.take(4), true);
        return this.text(this.take(length), length);
      }
      case Tag.SeenString: {
        const text = this.seen[this.count()];
        if (text === undefined) throw new RangeError("structured bytes refer to an unknown string");
        return text;
      }
      default:
        throw new RangeError("structured bytes hold a key that is not a string");
    }
  }

  value(): unknown {
    const tag = this.bytes[this.take(1)];
    switch (tag) {
      case Tag.Undefined:
        return undefined;
      case Tag.Null:
        return null;
      case Tag.False:
        return false;
      case Tag.True:
        return true;
      case Tag.Int:
        return this.view.getInt32(this.take(4), true);
      case Tag.Float:
        return this.view.getFloat64(this.take(8), true);
      case Tag.Array: {
        const length = this.count();
        // Every item takes a byte at least: a length beyond what is left is damage, not a list.
        if (length > this.bytes.length - this.at) throw new RangeError("structured bytes hold a bad length");
        const items = new Array<unknown>(length);
        for (let i = 0; i < length; i++) items[i] = this.value();
        return items;
      }
      case Tag.Object: {
        const length = this.count();
        const record: Record<string, unknown> = {};
        for (let i = 0; i < length; i++) {
          const key = this.string(this.bytes[this.take(1)] ?? -1);
          const item = this.value();
          // A stored "__proto__" stays a plain key, as JSON.parse keeps it.
          if (key === "__proto__") Object.defineProperty(record, key, { value: item, enumerable: true, writable: true, configurable: true });
          else record[key] = item;
        }
        return record;
      }
      case Tag.ShortString:
      case Tag.LongString:
      case Tag.SeenString:
        return this.string(tag);
      default:
        throw new RangeError("structured bytes hold an unknown tag");
    }
  }
}

/** The value the bytes hold; throws a RangeError for bytes this form did not write. */
export function fromStructuredBytes(bytes: Uint8Array): unknown {
  if (bytes[0] !== STRUCTURED_MAGIC) throw new RangeError("not structured bytes");
  const reader = new Reader(bytes);
  const value = reader.value();
  if (reader.at !== bytes.length) throw new RangeError("structured bytes run on");
  return value;
}
