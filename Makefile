# make run: install what is missing, build, start Calendra.
# make test: install what is missing, build, run every test headless.
BUILD ?= build
JOBS ?= $(shell nproc)
WERROR ?= OFF

.PHONY: deps configure build run test clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALENDRA_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/calendra

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
