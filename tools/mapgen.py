#!/usr/bin/env python3
"""Writes the hunting grounds, content/maps/<number>.json, from the world table below.

The world is one road: the beginners' field 108, the village 100, the fields 101..107,
then each region's village and fields in turn, to the abyss' deepest field 1006. Every map
has a portal at each end to its neighbours on the road (the two ends of the road have one),
the fields from the third of a region on have a portal up on a platform that goes back to
the village, and every village has one up on its middle platform to the region's deepest
field. The golden temple (507) and the boss arena (907) are event maps entered from the
village panels; their portals lead home.

Usage: tools/mapgen.py [--check]   (--check compares instead of writing; exit 1 on change)
The generated files are the content: edit the table, run the script, commit both.
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAPS = os.path.join(ROOT, "content", "maps")
KINDS = os.path.join(ROOT, "content", "monsters", "kinds.json")

# ---------------------------------------------------------------------------------------
# The world table. Per region: the village's names, then the fields in road order as
# (index, Korean name, English name). Field monsters come from the region's roster: a
# window of two or three neighbouring kinds slides from the weakest to the strongest along
# the road, and a map's entry level is its weakest kind's level less a fifteenth.
# ---------------------------------------------------------------------------------------
REGIONS = {
    1: dict(village=("초록시내 마을", "Meadowbrook Village"),
            roster=["Slime", "Mushroom", "Snail", "Beetle", "Boar"],
            fields=[(1, "햇살 언덕", "Sunny Hill"), (2, "클로버 오솔길", "Clover Path"),
                    (3, "버섯 숲", "Mushroom Grove"), (4, "달팽이 개울", "Snail Brook"),
                    (5, "딱정벌레 숲", "Beetle Woods"), (6, "풍차 들판", "Windmill Field"),
                    (7, "멧돼지 능선", "Boar Ridge")]),
    2: dict(village=("오아시스 마을", "Oasis Town"),
            roster=["SandSlime", "Cactus", "Scorpion", "Jackal", "Mummy", "Sandworm", "DesertGolem"],
            fields=[(1, "모래언덕 입구", "Dune Gate"), (2, "선인장 평원", "Cactus Flats"),
                    (3, "전갈 골짜기", "Scorpion Hollow"), (4, "뙤약볕 길", "Sunbaked Road"),
                    (5, "자칼 언덕", "Jackal Dunes"), (6, "묻힌 유적", "Buried Ruins"),
                    (7, "미라의 묘실", "Mummy Crypt"), (8, "신기루 분지", "Mirage Basin"),
                    (9, "모래벌레의 바다", "Sandworm Sea"), (10, "골렘 채석장", "Golem Quarry"),
                    (11, "모래폭풍 봉우리", "Sandstorm Peak")]),
    3: dict(village=("서리솔 마을", "Frostpine Village"),
            roster=["SnowBunny", "IceSlime", "Penguin", "Yeti", "FrostWolf", "IceGolem"],
            fields=[(1, "눈 덮인 비탈", "Snowy Slope"), (2, "눈토끼 초원", "Bunny Meadow"),
                    (3, "얼어붙은 호수", "Frozen Lake"), (4, "설인의 고개", "Yeti Pass"),
                    (5, "늑대 빙하", "Wolf Glacier"), (6, "얼음 정상", "Summit of Ice")]),
    4: dict(village=("갈대물 마을", "Reedwater Village"),
            roster=["Frog", "BogSlime", "Leech", "SwampLizard", "MarshWraith", "Crocodile"],
            fields=[(1, "안개 갈대밭", "Misty Reeds"), (2, "개구리 연못", "Frog Pond"),
                    (3, "거머리 수렁", "Leech Bog"), (4, "도마뱀 습지", "Lizard Fen"),
                    (5, "망령의 늪", "Wraith Mire"), (6, "악어 삼각주", "Crocodile Delta")]),
    5: dict(village=("태양석 야영지", "Sunstone Camp"),
            roster=["Scarab", "StoneGuard", "Cobra", "JackalPriest", "GoldGolem", "Sphinx"],
            fields=[(1, "풍뎅이 계단", "Scarab Steps"), (2, "수호자의 전당", "Guardian Hall"),
                    (3, "코브라 안뜰", "Cobra Court"), (4, "사제의 성소", "Priest Sanctum"),
                    (5, "황금 보물고", "Gilded Vault"), (6, "스핑크스 테라스", "Sphinx Terrace")],
            event=(7, "황금 신전", "Golden Temple", 90)),
    6: dict(village=("불씨대장간 마을", "Emberforge Village"),
            roster=["FireImp", "LavaSlime", "Salamander", "MagmaTurtle", "FireDrake", "LavaGolem"],
            fields=[(1, "잿빛 길", "Ash Road"), (2, "임프 바위산", "Imp Crags"),
                    (3, "용암 폭포", "Lava Falls"), (4, "도롱뇽 분화구", "Salamander Vents"),
                    (5, "드레이크 둥지", "Drake Roost"), (6, "마그마 심장부", "Magma Heart")]),
    7: dict(village=("반짝임 마을", "Glimmer Hollow"),
            roster=["CaveBat", "CrystalSpider", "GemBeetle", "CaveTroll", "CrystalGolem", "Basilisk"],
            fields=[(1, "박쥐 굴", "Bat Tunnel"), (2, "거미 회랑", "Spider Gallery"),
                    (3, "보석 광맥", "Gem Vein"), (4, "트롤 동굴", "Troll Cavern"),
                    (5, "프리즘 방", "Prism Chamber"), (6, "바실리스크 심연", "Basilisk Deep")]),
    8: dict(village=("구름항구 마을", "Cloudharbor"),
            roster=["Harpy", "CloudSprite", "StormEagle", "Griffin", "ThunderGolem"],
            fields=[(1, "바람섬", "Windy Isle"), (2, "하피 절벽", "Harpy Cliffs"),
                    (3, "정령의 정원", "Sprite Garden"), (4, "독수리 첨탑", "Eagle Spire"),
                    (5, "그리핀 둥지", "Griffin Nest"), (6, "천둥 왕관", "Thunder Crown")]),
    9: dict(village=("까마귀 파수대", "Ravenwatch"),
            roster=["Skeleton", "Ghost", "DarkKnight", "Gargoyle", "Vampire"],
            fields=[(1, "해골 성문", "Bone Gate"), (2, "유령의 홀", "Haunted Hall"),
                    (3, "기사 병영", "Knight Barracks"), (4, "가고일 지붕", "Gargoyle Roof"),
                    (5, "진홍 서고", "Crimson Library"), (6, "흡혈귀 왕좌", "Vampire Throne")],
            event=(7, "보스 투기장", "Boss Arena", 30)),
    10: dict(village=("별똥별 안식처", "Starfall Haven"),
             roster=["VoidSlime", "StarWisp", "Shade", "AbyssKnight", "VoidDragon", "Eclipse"],
             fields=[(1, "공허의 해안", "Void Shore"), (2, "도깨비불 성운", "Wisp Nebula"),
                     (3, "그림자 균열", "Shade Rift"), (4, "심연의 요새", "Abyss Bastion"),
                     (5, "용의 궤도", "Dragon Orbit"), (6, "일식의 핵", "Eclipse Core")]),
}
# The beginners' field, where a new character starts (at x 0): level 1 kinds, no entry
# level. Its monsters are placed by hand, (kind, x, pool): the weakest kind all along the
# road to the village on the right and a little to the left, the stronger kind only at the
# far left end, where its level over the heads is seen from afar before it is reached.
BEGINNERS = dict(number=108, names=("초보자의 들판", "Beginners' Field"), roster=["Sprout", "Slime"], level=1,
                 spawners=[("Sprout", 5.5, 3), ("Sprout", 13.0, 3), ("Sprout", -5.0, 2), ("Slime", -18.5, 3)])
STAGE_SIZES = {1: 9, 2: 12, 3: 7, 4: 7, 5: 8, 6: 7, 7: 7, 8: 7, 9: 8, 10: 7}

# ---------------------------------------------------------------------------------------
# Geometry (world units). The character stands at y = -2.845 on the lowest floor, whose
# collider is centred at y = -3.5 and 0.64 high. Floors are 0.3 high; TIER[k] is the top of
# the k-th row of floors, 1.3 apart, within a running jump (about 1.6) of the row below.
# Floors on layer 9 can also be reached with the teleport-up button; layer 12 only by jumping.
# ---------------------------------------------------------------------------------------
GROUND_Y = -3.5
GROUND_H = 0.64
GROUND_TOP = GROUND_Y + GROUND_H / 2
STAND_Y = -2.845
FLOOR_H = 0.3
STAND_ABOVE_FLOOR = 0.385          # the character's centre above the floor it stands on
TELEPORT_RISE = 1.3                # a teleport's arrival above the floor object it found
TIER = [GROUND_TOP + 1.3 * k for k in range(7)]
GROUND_PIECE = 10.0                # width of one ground picture
VIEW_MARGIN = 8.0                  # ground drawn beyond the walls, for the camera's sake
FLOOR_LAYER, TELEPORT_LAYER, JUMP_LAYER = 8, 9, 12
# The edges beyond the character's walls, which only monsters and drops meet.
EDGE_LAYER = 18
# End portals stand this far inside the walls; their trigger reaches the wall, so walking
# into the end of the map puts the character in the portal.
END_PORTAL_INSET = 1.2
PORTAL_TRIGGER = [1.6, 1.2]


def r2(v):
    return round(v, 3)


def floor(name, theme, x, top, width, layer):
    # A teleport puts the character 1.3 above the floor object it found, so the object sits
    # 1.3 below where a character stands on it; its collider and picture are raised to the
    # floor's true place.
    y = top + STAND_ABOVE_FLOOR - TELEPORT_RISE
    rise = r2(top - FLOOR_H / 2 - y)
    return {"name": name, "position": [r2(x), r2(y)], "layer": layer, "tag": "Platform",
            "components": [{"type": "BoxCollider2D", "size": [r2(width), FLOOR_H], "offset": [0, rise]}],
            "children": [{"name": "Surface", "position": [0, rise],
                          "components": [{"type": "SpriteRenderer",
                                          "sprite": "Map/Floor_%s_%d" % (theme, round(width * 10)), "order": 1}]}]}


def ground(theme, width):
    half = width / 2 + VIEW_MARGIN
    pieces = math.ceil(2 * half / GROUND_PIECE)
    children = [{"name": "Piece_%d" % i, "position": [r2(-half + GROUND_PIECE * (i + 0.5)), 0],
                 "components": [{"type": "SpriteRenderer", "sprite": "Map/Ground_%s" % theme, "order": 0}]}
                for i in range(pieces)]
    # The collider runs past the character's walls up to the monsters' edges.
    return {"name": "BottomGround", "position": [0, GROUND_Y], "layer": FLOOR_LAYER, "tag": "Platform",
            "components": [{"type": "BoxCollider2D", "size": [r2(width + 4), GROUND_H]}], "children": children}


def walls(width):
    out = []
    for side, sign in (("Left", -1), ("Right", 1)):
        # The character's wall, and a second one a little further out on the edge layer
        # that keeps monsters and drops on the map (they pass the character's wall).
        out.append({"name": "Wall" + side, "position": [r2(sign * width / 2), 5], "layer": 0,
                    "components": [{"type": "BoxCollider2D", "size": [0.4, 24]}]})
        out.append({"name": "Edge" + side, "position": [r2(sign * (width / 2 + 1.5)), 5], "layer": EDGE_LAYER,
                    "components": [{"type": "BoxCollider2D", "size": [0.4, 24]}]})
    return out


def portal(name, x, y):
    return {"name": name, "position": [r2(x), r2(y)],
            "components": [{"type": "SpriteRenderer", "sprite": "Map/Portal", "order": 2},
                           {"type": "BoxCollider2D", "size": PORTAL_TRIGGER, "isTrigger": True},
                           {"type": "Portal"}]}


def spawner(kind, x, y, count):
    return {"name": "Spawn", "position": [r2(x), r2(y)],
            "components": [{"type": "Spawn", "monster": kind, "maxCount": count}]}


# ---------------------------------------------------------------------------------------
# Villagers and buildings.
# ---------------------------------------------------------------------------------------
BUILDINGS = [("Enchant", -13.0, [3.2, 3.0]), ("Potion", -6.5, [3.0, 3.0]),
             ("BossRaid", 6.5, [3.2, 3.2]), ("GoldenTemple", 13.0, [3.4, 3.2])]
VILLAGERS = [
    ("Smith", 0, -10.6,
     ["대장간을 누르면 장비를 강화할 수 있어!", "잘 드는 칼이 싸움의 절반이지.", "주문서가 있어야 망치가 노래하지."],
     ["Tap my smithy to enchant your gear!", "A sharp blade is half the battle.", "Bring scrolls and my hammer sings."]),
    ("Herbalist", 1, -4.0,
     ["물약 있어요! 신선한 물약!", "빨간 물약 없이 사냥은 금물이에요.", "{region}의 공기는 약초에 좋아요."],
     ["Potions! Fresh potions!", "Never hunt without a red potion.", "The air of {region_e} is good for herbs."]),
    ("Guard", 2, 4.0,
     ["토벌의 문 너머엔 강력한 보스가 있다.", "모험가여, 방심하지 마라.", "멀리 갈수록 몬스터가 강해진다."],
     ["Mighty bosses wait beyond the raid gate.", "Stay sharp out there, adventurer.", "The further you go, the stronger they get."]),
    ("Elder", 3, 10.6,
     ["황금 신전은 자격 있는 자에게 열린다네.", "{village}에 온 것을 환영하네.", "포탈 앞에서 스틱을 위로 올리면 이동한다네."],
     ["The golden temple opens to the worthy.", "Welcome to {village_e}.", "Hold the stick up at a portal to travel."]),
]
REGION_NAMES = {1: ("초록 들판", "the green meadows"), 2: ("사막", "the desert"), 3: ("설산", "the snowy peaks"),
                4: ("늪지", "the marsh"), 5: ("황금 유적", "the golden ruins"), 6: ("화산", "the volcano"),
                7: ("수정 동굴", "the crystal caves"), 8: ("하늘섬", "the sky islands"),
                9: ("어둠의 성", "the dark castle"), 10: ("별빛 심연", "the starry abyss")}


def building(name, x, size):
    return {"name": name, "position": [x, r2(GROUND_TOP)], "layer": 20,
            "components": [{"type": "SpriteRenderer", "sprite": "Village/" + name, "order": -5},
                           {"type": "BoxCollider2D", "size": size, "offset": [0, r2(size[1] / 2)], "isTrigger": True},
                           {"type": "CRaycast"}]}


def villager(region, who, look, x, ko, en):
    words = {"region": REGION_NAMES[region][0], "region_e": REGION_NAMES[region][1],
             "village": REGIONS[region]["village"][0], "village_e": REGIONS[region]["village"][1]}
    ko = [line.format(**words) for line in ko]
    en = [line.format(**words) for line in en]
    talk = {"name": "Talk", "position": [0, 1.75],
            "components": [{"type": "SpriteRenderer", "sprite": "Village/Bubble", "order": 20}],
            "children": [{"name": "Panel", "position": [0, 0.12], "children": [
                {"name": "Text", "components": [{"type": "WorldText", "text": "", "fontSize": 15,
                                                 "color": "#3a2a1aff", "order": 21}]}]}]}
    return {"name": "Npc_" + who, "position": [x, r2(GROUND_TOP)],
            "components": [{"type": "SpriteRenderer", "sprite": "Village/Npc_%d" % look, "order": 3},
                           {"type": "Npc", "korean_A": ko[0], "korean_B": ko[1], "korean_C": ko[2],
                            "english_A": en[0], "english_B": en[1], "english_C": en[2], "talk": "Talk"}],
            "children": [talk]}


# ---------------------------------------------------------------------------------------
# The road and its links.
# ---------------------------------------------------------------------------------------
def road():
    order = [BEGINNERS["number"]]
    for region, info in REGIONS.items():
        order.append(region * 100)
        order.extend(region * 100 + index for index, _, _ in info["fields"])
    return order


def kind_levels():
    with open(KINDS, encoding="utf-8") as f:
        table = json.load(f)
    return {k["name"]: k["lv"] for k in table["kinds"]}


def entry_level(lowest):
    return max(1, lowest - lowest // 15)


def field_kinds(roster, i, n):
    """The kinds of field i (0-based) of n along the region's road."""
    k = len(roster)
    start = round(i * (k - 2) / max(1, n - 1))
    kinds = roster[start:start + 2]
    if i % 2 == 1 and start + 2 < k:
        kinds = roster[start:start + 3]
    return kinds


ROLE_ORDER = ["left", "right", "up"]


class MapPlan:
    """One map being laid out: its objects and its portals by role."""

    def __init__(self, number, region, names, level, width, theme=None):
        self.number, self.region, self.names, self.level, self.width = number, region, names, level, width
        # The terrain's pictures: the region's own unless the map has a look of its own.
        self.theme = theme or str(region)
        self.background = "Background/Region_%d" % region
        self.components = []    # more components of the map object, after its HuntGround
        self.objects = [ground(self.theme, width)] + walls(width)
        self.portals = []       # (role, object)
        self.links = {}         # role -> (map, role)
        self.floors = 0

    def add_floor(self, x, top, width, layer):
        self.floors += 1
        self.objects.append(floor("Floor_%d" % self.floors, self.theme, x, top, width, layer))

    def add_portal(self, role, x, y):
        self.portals.append((role, x, y))
        # Numbered left end first, then right end, then the one up on a platform.
        self.portals.sort(key=lambda p: ROLE_ORDER.index(p[0]))

    def portal_number(self, role):
        for k, (r, _, _) in enumerate(self.portals, 1):
            if r == role:
                return k
        raise KeyError("map %d has no %s portal" % (self.number, role))


def lay_field(plan, kinds, rng, shortcut, spawners=True):
    """Rows of floors in clusters along the map, spawners on the ground and wide floors."""
    half = plan.width / 2
    x = -half + 5.0
    wide = []
    shortcut_done = not shortcut
    while x < half - 9.0:
        pattern = rng.choice(["steps", "bridge", "tower"])
        if pattern == "steps":
            plan.add_floor(x + 2.0, TIER[1], 4.0, JUMP_LAYER)
            plan.add_floor(x + 5.5, TIER[2], 6.0, TELEPORT_LAYER)
            plan.add_floor(x + 9.0, TIER[3], 4.0, JUMP_LAYER)
            top = (x + 9.0, TIER[3])
            span = 12.0
        elif pattern == "bridge":
            plan.add_floor(x + 1.5, TIER[1], 3.0, JUMP_LAYER)
            plan.add_floor(x + 7.0, TIER[2], 9.0, TELEPORT_LAYER)
            wide.append((x + 7.0, TIER[2]))
            top = (x + 7.0, TIER[2])
            span = 12.5
        else:
            plan.add_floor(x + 2.0, TIER[1], 4.0, JUMP_LAYER)
            plan.add_floor(x + 4.0, TIER[2], 4.0, TELEPORT_LAYER)
            plan.add_floor(x + 2.0, TIER[3], 4.0, JUMP_LAYER)
            plan.add_floor(x + 4.5, TIER[4], 5.0, TELEPORT_LAYER)
            top = (x + 4.5, TIER[4])
            span = 8.5
        if not shortcut_done and x > -half + 12.0:
            plan.add_portal("up", top[0], top[1] + STAND_ABOVE_FLOOR)
            shortcut_done = True
        x += span + rng.choice([2.0, 3.0, 4.0])
    if not spawners:
        return
    # Two to four spawners: each kind on the ground, the strongest also on a wide floor.
    ground_xs = [-half + 8.0 + (plan.width - 16.0) * (i + 0.5) / len(kinds) for i in range(len(kinds))]
    for kind, gx in zip(kinds, ground_xs):
        plan.objects.append(spawner(kind, gx, STAND_Y + 0.4, 3))
    if wide and len(kinds) < 4:
        wx, wy = wide[0]
        plan.objects.append(spawner(kinds[-1], wx, wy + 0.8, 2))


def lay_village(plan):
    plan.add_floor(-1.0, TIER[1], 4.0, JUMP_LAYER)
    plan.add_floor(1.2, TIER[2], 5.0, TELEPORT_LAYER)
    plan.add_portal("up", 1.2, TIER[2] + STAND_ABOVE_FLOOR)
    for name, x, size in BUILDINGS:
        plan.objects.append(building(name, x, size))
    for who, look, x, ko, en in VILLAGERS:
        plan.objects.append(villager(plan.region, who, look, x, ko, en))


def lay_boss_arena(plan):
    plan.theme = "Arena"
    plan.objects[0] = ground(plan.theme, plan.width)
    plan.background = "Background/BossArena"
    # Rows for the bosses' two attack heights: the high attack reaches a character standing
    # between y 3.7 and 7.26, that is on the rows with tops 4.0 and 5.3.
    plan.add_floor(-7.0, TIER[1], 5.0, JUMP_LAYER)
    plan.add_floor(7.0, TIER[1], 5.0, JUMP_LAYER)
    plan.add_floor(-7.0, TIER[2] + 1.3, 5.0, TELEPORT_LAYER)
    plan.add_floor(7.0, TIER[2] + 1.3, 5.0, TELEPORT_LAYER)
    plan.add_floor(0.0, 4.0, 8.0, TELEPORT_LAYER)
    plan.add_floor(-6.0, 5.3, 4.0, JUMP_LAYER)
    plan.add_floor(6.0, 5.3, 4.0, JUMP_LAYER)
    for k, x in enumerate((-15.2, -10.5, 10.5, 15.2)):
        plan.objects.append(prop("Torch_%d" % (k + 1), "Arena/Torch", x, -6))
    # The boss chosen at the raid panel appears here when the arena is shown.
    plan.objects.append({"name": "BossSpawn", "components": [
        {"type": "BossSpawn", "boss": ["Boss_%d" % n for n in range(10)]}]})


# The golden temple's three stages wake one, two or all three spawner groups; each group
# holds two spawners of the stage's own treasure guardians.
TEMPLE_STAGES = [[("GoldSlime", -8.0, 0, 4), ("GoldSlime", 8.0, 0, 4)],
                 [("GoldScarab", -4.0, 0, 3), ("TreasureMimic", 4.0, 0, 3)],
                 [("GildedGolem", 0.0, 0, 3), ("SunWisp", 0.0, 2, 3)]]
TEMPLE_PROPS = [("Temple/Brazier", -14.6), ("Temple/CoinHeap", -11.5), ("Temple/Chest", -1.6),
                ("Temple/CoinHeap", 6.2), ("Temple/Chest", 11.8), ("Temple/Brazier", 14.6)]


def prop(name, sprite, x, order):
    return {"name": name, "position": [r2(x), r2(GROUND_TOP)],
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "order": order}]}


def glitter(name, x, y):
    # Motes of gold light drifting up through the hall (the emitter's own seeded draws).
    return {"name": name, "position": [r2(x), r2(y)], "components": [
        {"type": "ParticleSystem", "loop": True, "rate": 5, "lifetime": [1.6, 2.6], "speed": [0.25, 0.6], "angle": 90,
         "spread": 70, "radius": 3.5, "startSize": 0.12, "endSize": 0.03, "startColor": "#fff4b0ff",
         "endColor": "#ffc04000", "shape": "circle", "order": -2, "maxParticles": 24, "seed": round(x * 10) + 507}]}


def lay_temple(plan):
    plan.theme = "Temple"
    plan.objects[0] = ground(plan.theme, plan.width)
    plan.background = "Background/GoldenTemple"
    plan.add_floor(-8.0, TIER[1], 5.0, JUMP_LAYER)
    plan.add_floor(8.0, TIER[1], 5.0, JUMP_LAYER)
    plan.add_floor(0.0, TIER[2], 8.0, TELEPORT_LAYER)
    for k, (sprite, x) in enumerate(TEMPLE_PROPS):
        plan.objects.append(prop("Prop_%d" % (k + 1), sprite, x, -6))
    for k, x in enumerate((-10.0, 0.0, 10.0)):
        plan.objects.append(glitter("Glitter_%d" % (k + 1), x, TIER[3]))
    groups = []
    for stage, spawns in enumerate(TEMPLE_STAGES):
        children = [spawner(kind, x, STAND_Y + 0.4 + TIER[tier] - TIER[0], count) for kind, x, tier, count in spawns]
        groups.append({"name": "Stage_%d" % stage, "active": False, "children": children})
    plan.objects.extend(groups)
    plan.components.append({"type": "GoldenTempleManager", "spawner": [g["name"] for g in groups]})


def plans():
    levels = kind_levels()
    out = {}
    sequence = road()
    for region, info in REGIONS.items():
        village = region * 100
        # The first village must be open to a new character coming from the beginners' field.
        level = 1 if region == 1 else entry_level(levels[info["roster"][0]])
        plan = MapPlan(village, region, info["village"], level, 40.0)
        lay_village(plan)
        out[village] = plan
        n = len(info["fields"])
        for i, (index, ko, en) in enumerate(info["fields"]):
            number = region * 100 + index
            kinds = field_kinds(info["roster"], i, n)
            rng = random.Random(number)
            width = 44.0 + 4.0 * rng.randrange(4)
            plan = MapPlan(number, region, (ko, en), entry_level(min(levels[k] for k in kinds)), width)
            lay_field(plan, kinds, rng, shortcut=i >= 2)
            out[number] = plan
        if "event" in info:
            index, ko, en, level = info["event"]
            number = region * 100 + index
            plan = MapPlan(number, region, (ko, en), level, 36.0)
            (lay_boss_arena if number == 907 else lay_temple)(plan)
            out[number] = plan
    b = BEGINNERS
    rng = random.Random(b["number"])
    plan = MapPlan(b["number"], 1, b["names"], b["level"], 44.0)
    lay_field(plan, b["roster"], rng, shortcut=False, spawners=False)
    for kind, x, count in b["spawners"]:
        plan.objects.append(spawner(kind, x, STAND_Y + 0.4, count))
    out[b["number"]] = plan

    # End portals along the road: "left" to the previous map, "right" to the next.
    for a, c in zip(sequence, sequence[1:]):
        out[a].add_portal("right", out[a].width / 2 - END_PORTAL_INSET, STAND_Y)
        out[c].add_portal("left", -out[c].width / 2 + END_PORTAL_INSET, STAND_Y)
        out[a].links["right"] = (c, "left")
        out[c].links["left"] = (a, "right")
    for region, info in REGIONS.items():
        village = region * 100
        deepest = region * 100 + info["fields"][-1][0]
        out[village].links["up"] = (deepest, "left")
        for index, _, _ in info["fields"]:
            field = out[region * 100 + index]
            if any(role == "up" for role, _, _ in field.portals):
                field.links["up"] = (village, "up")
        if "event" in info:
            # Event maps travel home with ReCall; their links name the village for tools.
            arena = out[region * 100 + info["event"][0]]
            arena.add_portal("left", -arena.width / 2 + END_PORTAL_INSET, STAND_Y)
            arena.add_portal("right", arena.width / 2 - END_PORTAL_INSET, STAND_Y)
            arena.links["left"] = arena.links["right"] = (village, "left")
    return out


def render(plan, plans_by_number):
    # Portals in the order they were placed; mapNum entry k belongs to Portal_k.
    portals = [portal("Portal_%d" % k, x, y) for k, (_, x, y) in enumerate(plan.portals, 1)]
    links = []
    for role, _, _ in plan.portals:
        target, target_role = plan.links[role]
        links.append("%d,%d" % (target, plans_by_number[target].portal_number(target_role)))
    ground_component = {"type": "HuntGround", "background": plan.background,
                        "name_K": plan.names[0], "name_E": plan.names[1], "level": plan.level,
                        "portal": [p["name"] for p in portals], "mapNum": links}
    return {"name": "Map_%d" % plan.number, "active": False, "components": [ground_component] + plan.components,
            "children": plan.objects + portals}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing")
    args = parser.parse_args()
    all_plans = plans()
    expected = {r * 100 + i for r, size in STAGE_SIZES.items() for i in range(size)}
    if set(all_plans) != expected:
        sys.exit("mapgen: the table makes %s, the regions need %s" % (sorted(all_plans), sorted(expected)))
    os.makedirs(MAPS, exist_ok=True)
    changed = []
    for number, plan in sorted(all_plans.items()):
        text = json.dumps(render(plan, all_plans), ensure_ascii=False, indent=1) + "\n"
        path = os.path.join(MAPS, "%d.json" % number)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            changed.append(path)
            if not args.check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    if args.check and changed:
        print("mapgen: out of date:", *changed, sep="\n  ")
        return 1
    print("mapgen: %d maps, %d %s" % (len(all_plans), len(changed), "stale" if args.check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
