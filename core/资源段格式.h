// Constants of the resource block appended to a packed program, shared by every writer (the
// packer, the IDE's package command) and the VM program's reader, so the two sides cannot drift.
//
// A packed program is the VM executable unchanged, the block (magic, u32 entry count, entries),
// the block's offset as a u64 and the magic again: its last 24 bytes find the block. The IDE's
// delivery may append one trusted-timestamp record after that trailer (the record, its length as
// a u64 and the timestamp magic); the reader steps back over it.
#pragma once
#include <cstddef>
#include <cstdint>

// The first 16 bytes of "CalvostraZQ资源段V1.0": the cut falls inside 源, so the magic ends with
// the first two of its three bytes. Version 2 of the block has the same 16 bytes.
inline constexpr uint8_t 资源段魔数[16] = {'C', 'a', 'l', 'v', 'o', 's', 't', 'r', 'a', 'Z', 'Q',
                                           0xE8, 0xB5, 0x84, 0xE6, 0xBA};
// Version-1 entry data are XORed byte by byte with this constant.
inline constexpr uint8_t 资源段扰码常量 = 0x5A;
// u64 block offset + magic.
inline constexpr std::size_t 资源段尾部长度 = 24;
// Entry types.
inline constexpr uint32_t 资源类型_源码 = 1;
inline constexpr uint32_t 资源类型_虚拟机 = 2;

// The first 16 bytes of "CalvostraZQ时间戳V1.0" (the cut falls inside 间): the magic that opens a
// trusted-timestamp record and ends the file after it.
inline constexpr uint8_t 时间戳魔数[16] = {'C', 'a', 'l', 'v', 'o', 's', 't', 'r', 'a', 'Z', 'Q',
                                           0xE6, 0x97, 0xB6, 0xE9, 0x97};
